// Log output to stderr and delivery to live captures.
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
// Turns a format and its arguments into one line of text and hands it to every live capture and,
// while output is on, to stderr. Log::Write is the meeting point: it reads the output switch and
// two process-wide lists of plain pointers. Captures and file scopes enter themselves in those
// lists when constructed and leave when destroyed, so the lists own nothing. None of this state is
// locked.
bool g_enabled = true;
// A function-local static is built on first use, so a capture constructed during static
// initialisation elsewhere still finds a ready list.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
std::vector<LogFileScope*>& FileScopes() {
    static std::vector<LogFileScope*> scopes;
    return scopes;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

// Makes one pass over the format. Argument text is appended without being scanned again, so braces
// inside an argument come out unchanged. Doubled braces are tested first: "{{0}}" gives "{0}", not
// the first argument.
std::string Log::FormatArgs(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                bool numeric = std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; });
                // At most five digits reach stoul, so the conversion can't overflow and throw. A
                // placeholder that fails any of these tests falls through: its "{" is copied as an
                // ordinary character and the rest follows in later rounds.
                if (numeric && digits.size() < 6) {
                    size_t index = std::stoul(std::string(digits));
                    if (index < args.size()) {
                        out += args[index];
                        // Stops on the closing brace; the loop's own increment then steps past it.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += c;
    }
    return out;
}

void Log::Write(LogLevel level, const std::string& written) {
    std::string message = written;
    if (level != LogLevel::Info && !FileScopes().empty()) {
        // The last entry is the innermost scope. With file "a.json", the warning "no mesh" becomes
        // "a.json: no mesh", while one that already contains "a.json" stays as it is.
        const std::string& file = FileScopes().back()->file;
        if (!file.empty() && message.find(file) == std::string::npos) message = file + ": " + message;
    }
    for (LogCapture* capture : Captures()) capture->entries.push_back({level, message});
    if (g_enabled) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

LogFileScope::LogFileScope(std::string file) : file(std::move(file)) { FileScopes().push_back(this); }
// Erases by pointer instead of popping the last entry, so a scope that ends out of order removes
// only itself.
LogFileScope::~LogFileScope() { std::erase(FileScopes(), this); }

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::IsEnabled() { return g_enabled; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& list = Captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}
int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
