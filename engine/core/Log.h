// Logging with three levels, "{0}"-style formatting, a global output switch and a capture
// sink for tests. The capture sees every message, even while output is switched off.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

namespace detail {
template <typename T>
std::string ToLogString(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
}  // namespace detail

class Log {
public:
    // Replaces "{N}" with the N-th argument; "{{" and "}}" stand for literal braces.
    // An index without an argument is left as it stands.
    static std::string FormatArgs(std::string_view format, const std::vector<std::string>& args);

    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return FormatArgs(format, {detail::ToLogString(args)...});
    }

    template <typename... Args>
    static void Info(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, Format(format, args...));
    }
    template <typename... Args>
    static void Warning(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, Format(format, args...));
    }
    template <typename... Args>
    static void Error(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Format(format, args...));
    }

    // Warnings and errors written inside a LogFileScope name its file.
    static void Write(LogLevel level, const std::string& message);

    // The global output switch (stderr). Captures are not affected.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
};

// While it lives, warnings and errors that do not already name its file are written as
// "<file>: <message>", so a problem a component reports while a scene or prefab file is being
// built and woken says which file it came from. Scopes nest; the innermost one names.
class LogFileScope {
public:
    explicit LogFileScope(std::string file);
    ~LogFileScope();
    LogFileScope(const LogFileScope&) = delete;
    LogFileScope& operator=(const LogFileScope&) = delete;

private:
    friend class Log;
    std::string file;
};

// Records every message written while it lives. Captures nest; each sees all messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries;
};

}  // namespace engine
