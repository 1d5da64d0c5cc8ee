// Splitting layout text into statements and reading their values by type.
#include "tools/stagebuild/LayoutFile.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/stagebuild/StageError.h"

namespace stagebuild {

namespace {

// Turns layout text into statements and converts their values only when a caller asks for them.
// Load reads a file and hands its text to Parse, which tokenizes each line and sorts the tokens
// into kind, name, keys and points, all still text. The typed readers of Statement then fetch a
// key through Raw, which records it as used, and convert it with ParseNumbers or ParseYaw.
// UnusedKeys therefore means something only after the readers have run.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

// Whitespace-separated tokens; "..." keeps spaces; an unquoted # ends the line.
std::vector<std::string> Tokenize(const std::string& line, const std::string& where) {
    std::vector<std::string> tokens;
    std::string current;
    bool quoted = false;
    // Set by an ordinary character or an opening quote, so "" still yields an empty token while a
    // run of spaces yields none.
    bool any = false;
    for (char c : line) {
        if (quoted) {
            // Quotes only switch the mode and are dropped, so text="a b" becomes the single token
            // text=a b, and a # between them is kept.
            if (c == '"') quoted = false;
            else current += c;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (any) tokens.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (quoted) throw StageError(where + ": a quote is not closed");
    if (any) tokens.push_back(current);
    return tokens;
}

}  // namespace

// Returns false at the first bad part, when out may already hold the numbers before it: "1.5,2"
// gives 1.5 and 2, while "1,,2" fails on the empty part with 1 stored.
bool ParseNumbers(const std::string& text, std::vector<double>& out) {
    out.clear();
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        if (part.empty()) return false;
        char* end = nullptr;
        double value = std::strtod(part.c_str(), &end);
        // strtod stops at the first character it cannot use, so the whole part must be consumed:
        // "3m" stops at the m and fails. It also reads inf and nan, which isfinite turns away.
        if (end != part.c_str() + part.size() || !std::isfinite(value)) return false;
        out.push_back(value);
    }
    // getline yields no part after a final comma, so "1,2," is caught here. Testing for an empty
    // result first keeps back() off an empty string.
    return !out.empty() && text.back() != ',';
}

// Tries the exact lower-case words first, then a single number, which is passed on without
// wrapping: 450 stays 450. On failure yaw is left as it was.
bool ParseYaw(const std::string& text, double& yaw) {
    static const std::pair<const char*, double> COMPASS[] = {
        {"north", 0.0}, {"n", 0.0}, {"east", 90.0}, {"e", 90.0},
        {"south", 180.0}, {"s", 180.0}, {"west", 270.0}, {"w", 270.0},
    };
    for (const auto& [word, degrees] : COMPASS)
        if (text == word) return yaw = degrees, true;
    std::vector<double> n;
    if (!ParseNumbers(text, n) || n.size() != 1) return false;
    yaw = n[0];
    return true;
}

std::string Statement::Where() const { return file + ":" + std::to_string(line) + ": " + kind; }

void Statement::Fail(const std::string& problem) const { throw StageError(Where() + ": " + problem); }

void Statement::FailKey(const std::string& key, const std::string& problem) const {
    throw StageError(Where() + ": " + key + ": " + problem);
}

// Does not mark the key as used, so a key that is only tested for still shows up in UnusedKeys.
bool Statement::Has(const std::string& key) const {
    for (const auto& [k, v] : keys)
        if (k == key) return true;
    return false;
}

const std::string* Statement::Raw(const std::string& key) const {
    for (const auto& [k, v] : keys)
        if (k == key) {
            used.insert(key);
            return &v;
        }
    return nullptr;
}

double Statement::Number(const std::string& key, double fallback) const {
    const std::string* raw = Raw(key);
    if (!raw) return fallback;
    std::vector<double> n;
    // Only an absent key gives the fallback; one that is present but malformed is an error.
    // FailKey does not return, so n[0] exists below.
    if (!ParseNumbers(*raw, n) || n.size() != 1) FailKey(key, "expected a number, got '" + *raw + "'");
    return n[0];
}

double Statement::RequiredNumber(const std::string& key) const {
    // Tested first so that the 0.0 passed to Number can never stand in for an absent key.
    if (!Has(key)) FailKey(key, "missing (expected a number)");
    return Number(key, 0.0);
}

std::string Statement::Word(const std::string& key, const std::string& fallback) const {
    const std::string* raw = Raw(key);
    return raw ? *raw : fallback;
}

// Empty parts are skipped, so a,,b gives a and b, and an absent key looks the same as an empty
// value.
std::vector<std::string> Statement::Words(const std::string& key) const {
    std::vector<std::string> out;
    const std::string* raw = Raw(key);
    if (!raw) return out;
    std::stringstream parts(*raw);
    std::string part;
    while (std::getline(parts, part, ','))
        if (!part.empty()) out.push_back(part);
    return out;
}

std::vector<double> Statement::Numbers(const std::string& key) const {
    std::vector<double> n;
    const std::string* raw = Raw(key);
    // An absent key gives an empty list, but a key with an empty value is an error.
    if (raw && !ParseNumbers(*raw, n)) FailKey(key, "expected numbers separated by commas, got '" + *raw + "'");
    return n;
}

std::optional<Point> Statement::OptionalPoint(const std::string& key) const {
    const std::string* raw = Raw(key);
    if (!raw) return std::nullopt;
    std::vector<double> n;
    if (!ParseNumbers(*raw, n) || n.size() != 2) FailKey(key, "expected a point x,z, got '" + *raw + "'");
    return Point{n[0], n[1]};
}

Point Statement::RequiredPoint(const std::string& key) const {
    if (!Has(key)) FailKey(key, "missing (expected a point x,z)");
    return *OptionalPoint(key);
}

double Statement::Yaw(const std::string& key, double fallback) const {
    const std::string* raw = Raw(key);
    if (!raw) return fallback;
    double yaw = 0.0;
    if (!ParseYaw(*raw, yaw)) FailKey(key, "expected north, east, south, west or degrees, got '" + *raw + "'");
    return yaw;
}

std::vector<Point> Statement::BarePoints() const {
    std::vector<Point> out;
    for (const std::string& token : points) {
        std::vector<double> n;
        // The result can be ignored because Parse stores only tokens that ParseNumbers accepted.
        // The count still needs checking, since 5 and 1,2,3 pass Parse as well.
        ParseNumbers(token, n);
        if (n.size() != 2) Fail("expected a point x,z, got '" + token + "'");
        out.push_back({n[0], n[1]});
    }
    return out;
}

std::vector<std::string> Statement::UnusedKeys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : keys)
        if (!used.count(k)) out.push_back(k);
    return out;
}

LayoutFile LayoutFile::Parse(const std::string& text, const std::string& file) {
    LayoutFile layout;
    layout.file = file;
    std::stringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = file + ":" + std::to_string(number);
        std::vector<std::string> tokens = Tokenize(line, where);
        if (tokens.empty()) continue;
        Statement st;
        st.file = file;
        st.line = number;
        st.kind = tokens[0];
        // An empty quoted kind fails here too, since index 0 of an empty string is the null
        // character.
        if (!IsWordStart(st.kind[0])) throw StageError(where + ": a statement starts with its kind, got '" + st.kind + "'");
        for (size_t i = 1; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            // The order of tests decides what a token is: anything with = is a key, then numbers,
            // then a name, which is accepted only right after the kind. The first = splits, so
            // a=b=c is key a with value b=c.
            const size_t eq = token.find('=');
            std::vector<double> numbers;
            if (eq != std::string::npos) {
                if (eq == 0) throw StageError(where + ": '" + token + "' has no key before '='");
                const std::string key = token.substr(0, eq);
                if (st.Has(key)) throw StageError(where + ": " + st.kind + ": " + key + ": given twice");
                st.keys.emplace_back(key, token.substr(eq + 1));
            } else if (ParseNumbers(token, numbers)) {
                st.points.push_back(token);
            } else if (i == 1 && IsWordStart(token[0])) {
                st.name = token;
            } else {
                throw StageError(where + ": " + st.kind + ": '" + token + "' is neither key=value nor a point");
            }
        }
        layout.statements.push_back(std::move(st));
    }
    return layout;
}

LayoutFile LayoutFile::Load(const std::string& path) {
    // Binary mode can leave a carriage return at the end of a line; Tokenize drops it as white
    // space.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StageError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    const size_t slash = path.find_last_of('/');
    return Parse(text.str(), slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace stagebuild
