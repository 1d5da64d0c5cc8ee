// LayoutFile: the text of a stage layout (assets/Stages/*.stage) split into statements.
// One statement a line: `kind [Name] key=value ... x,z ...`; `#` starts a comment. Values
// are read by type when the builder asks for them, so every error names file, line and key.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace stagebuild {

struct Point {
    double x = 0.0;
    double z = 0.0;
};

struct Statement {
    std::string file;
    int line = 0;
    std::string kind;
    std::string name;                                        // the bare word after the kind, or ""
    std::vector<std::pair<std::string, std::string>> keys;  // key=value, in order
    std::vector<std::string> points;                         // bare "x,z" tokens, in order

    // "Stage01.stage:12: gate"
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void FailKey(const std::string& key, const std::string& problem) const;

    bool Has(const std::string& key) const;
    // The raw text of a key, marking it as used; null when absent.
    const std::string* Raw(const std::string& key) const;
    double Number(const std::string& key, double fallback) const;
    double RequiredNumber(const std::string& key) const;
    std::string Word(const std::string& key, const std::string& fallback) const;
    std::vector<std::string> Words(const std::string& key) const;  // a,b,c
    Point RequiredPoint(const std::string& key) const;
    std::optional<Point> OptionalPoint(const std::string& key) const;
    std::vector<double> Numbers(const std::string& key) const;  // 1,2,3 (any count)
    // A compass word (north, east, south, west or n, e, s, w) or degrees: the yaw in degrees.
    double Yaw(const std::string& key, double fallback) const;
    std::vector<Point> BarePoints() const;
    // Keys nobody asked for, in order.
    std::vector<std::string> UnusedKeys() const;

private:
    mutable std::set<std::string> used;
};

struct LayoutFile {
    std::string file;  // the name errors show (the file's name, without folders)
    std::vector<Statement> statements;

    static LayoutFile Parse(const std::string& text, const std::string& file);
    static LayoutFile Load(const std::string& path);
};

// Parses "x,z" or a number list; false when the text is not numbers separated by commas.
bool ParseNumbers(const std::string& text, std::vector<double>& out);
// Compass words and degrees; false when the text is neither.
bool ParseYaw(const std::string& text, double& yaw);

}  // namespace stagebuild
