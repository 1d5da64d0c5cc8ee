// Appending analytics events as JSON lines, each whole or not at all.
#include "sdk/DesktopAnalyticsSdk.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace sdk {

namespace {

// The length of the file up to and with its last newline (0 when it has none).
off_t CompleteLength(int fd, off_t size) {
    char chunk[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(sizeof chunk) ? end - static_cast<off_t>(sizeof chunk) : 0;
        const ssize_t got = ::pread(fd, chunk, static_cast<std::size_t>(end - start), start);
        if (got <= 0) return size;  // unreadable: leave it as it is
        for (ssize_t i = got; i > 0; --i)
            if (chunk[i - 1] == '\n') return start + i;
        end = start;
    }
    return 0;
}

// Appends line (ending in a newline) to path. A line that cannot be written whole is taken
// back, so the file always ends at its last complete line; a torn line found at the end (left
// by a crash) is cut off first, so it never joins the next event.
bool AppendLine(const std::filesystem::path& path, const std::string& line, std::string& error) {
    const auto fail = [&](int code) {
        error = "cannot append to " + path.string() + ": " + std::strerror(code);
        return false;
    };
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return fail(errno);
    struct stat info {};
    int code = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (code == 0 && !S_ISREG(info.st_mode)) code = EINVAL;
    off_t size = info.st_size;
    if (code == 0 && size > 0) {
        const off_t complete = CompleteLength(fd, size);
        if (complete != size && ::ftruncate(fd, complete) == 0) size = complete;
    }
    std::size_t done = 0;
    while (code == 0 && done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) code = n < 0 ? errno : EIO;
        else done += static_cast<std::size_t>(n);
    }
    if (code != 0 && done > 0 && ::ftruncate(fd, size) != 0)
        engine::Log::Write(engine::LogLevel::Warning, "cannot take back a torn line in " + path.string());
    ::close(fd);
    return code == 0 || fail(code);
}

}  // namespace

DesktopAnalyticsSdk::DesktopAnalyticsSdk(std::shared_ptr<FilesDirectory> directory, TrackingAuthorization trackingAnswer)
    : directory(std::move(directory)), trackingAnswer(trackingAnswer) {}

void DesktopAnalyticsSdk::RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> OnAnswer) {
    if (OnAnswer) OnAnswer(trackingAnswer);
}

void DesktopAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view name,
                                              std::optional<std::int32_t> score) {
    engine::Json line;
    line["status"] = static_cast<std::int32_t>(status);
    line["name"] = std::string(name);
    if (score) line["score"] = *score;
    try {
        std::string error;
        if (!AppendLine(directory->GetPath() / EVENTS_FILE, line.dump() + "\n", error)) throw std::runtime_error(error);
    } catch (const std::exception& failure) {
        engine::Log::Write(engine::LogLevel::Warning, std::string("analytics event dropped: ") + failure.what());
    }
}

}  // namespace sdk
