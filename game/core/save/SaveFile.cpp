// POSIX file work for the save files. The temporary file lives next to the target so the
// rename never crosses a file system and is atomic.
#include "game/core/save/SaveFile.h"

#include "engine/core/Log.h"
#include "game/core/save/SaveError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace game::Utils {

namespace fs = std::filesystem;

namespace {

SaveFile::FaultHook& Hook() {
    static SaveFile::FaultHook hook;
    return hook;
}

void RunHook(SaveFile::WritePoint point) {
    if (Hook()) Hook()(point);
}

std::system_error SystemError(int code, const std::string& what, const fs::path& path) {
    return std::system_error(code, std::generic_category(), what + " " + path.string());
}

std::runtime_error Unreadable(const fs::path& path, const std::string& why) {
    return std::runtime_error("cannot read " + path.string() + ": " + why);
}

// Closes on scope exit unless released; the close result of a released descriptor is
// checked by the caller, because close can report a delayed write error.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const fs::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SystemError(errno, "cannot write", path);
        }
        done += static_cast<std::size_t>(n);
    }
}

void SyncDirectory(const fs::path& dir) {
    FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The rename has happened; a directory that cannot be synced leaves either the old or
    // the new file after a crash, never a broken one, so this is only worth a warning.
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
        engine::Log::Write(engine::LogLevel::Warning, "cannot sync directory " + dir.string());
    }
}

// Creates the temporary file exclusively under a name of its own, writes and syncs it.
fs::path WriteTemp(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::string name = path.string() + SaveFile::TEMP_INFIX + "XXXXXX";
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.Get() < 0) throw SystemError(errno, "cannot create", name);
    const fs::path temp = name;
    try {
        WriteAll(fd.Get(), bytes, temp);
        RunHook(SaveFile::WritePoint::TempWritten);
        if (::fsync(fd.Get()) != 0) throw SystemError(errno, "cannot sync", temp);
        if (::close(fd.Release()) != 0) throw SystemError(errno, "cannot close", temp);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    return temp;
}

}  // namespace

void SaveFile::SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

SaveBytes SaveFile::ReadOrCreate(const fs::path& path) {
    // Look before opening: opening a FIFO waits for a writer, and a device may do anything.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) throw Unreadable(path, "not a regular file");
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600));
    if (fd.Get() < 0) throw SystemError(errno, "cannot open", path);
    if (::fstat(fd.Get(), &info) != 0) throw SystemError(errno, "cannot read", path);
    if (!S_ISREG(info.st_mode)) throw Unreadable(path, "not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > MAX_FILE_BYTES) {
        throw Unreadable(path, "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    SaveBytes bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SystemError(errno, "cannot read", path);
        }
        if (n == 0) break;  // the file shrank while it was read
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void SaveFile::WriteAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    try {
        const fs::path temp = WriteTemp(path, bytes);
        try {
            RunHook(WritePoint::BeforeRename);
            if (::rename(temp.c_str(), path.c_str()) != 0) throw SystemError(errno, "cannot replace", path);
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
    } catch (const std::system_error& failure) {
        throw Save::SaveError(failure.what(), failure.code());
    } catch (const std::exception& failure) {
        throw Save::SaveError(failure.what());
    }
    SyncDirectory(path.has_parent_path() ? path.parent_path() : fs::path("."));
}

namespace {

// "<name>.tmp.XXXXXX" with six characters that mkostemp picks from.
bool IsTemporaryOf(std::string_view file, std::string_view name) {
    const std::string_view infix = SaveFile::TEMP_INFIX;
    constexpr std::size_t RANDOM = 6;
    if (file.size() != name.size() + infix.size() + RANDOM || !file.starts_with(name)) return false;
    if (file.substr(name.size(), infix.size()) != infix) return false;
    for (const char c : file.substr(name.size() + infix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

int SaveFile::RemoveStaleTemporaries(const fs::path& directory, std::span<const std::string_view> names) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        bool stale = false;
        for (std::string_view name : names) stale = stale || IsTemporaryOf(file, name);
        std::error_code statusError;
        if (!stale || !it->is_regular_file(statusError) || it->is_symlink(statusError)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
        } else {
            engine::Log::Write(engine::LogLevel::Warning, "cannot remove the stale temporary file " + it->path().string() + ": " +
                                                              std::error_code(errno, std::generic_category()).message());
        }
    }
    return removed;
}

fs::path SaveFile::AsidePathFor(const fs::path& path) {
    fs::path aside = path;
    aside += ".unreadable";
    return aside;
}

bool SaveFile::MoveAside(const fs::path& path, std::string& error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        error = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    const fs::path aside = AsidePathFor(path);
    int moved = ::rename(path.c_str(), aside.c_str());
    if (moved != 0 && (errno == EISDIR || errno == ENOTDIR || errno == ENOTEMPTY || errno == EEXIST)) {
        // An older one of another kind (a file where a directory goes, or the reverse).
        std::error_code ignored;
        fs::remove_all(aside, ignored);
        moved = ::rename(path.c_str(), aside.c_str());
    }
    if (moved != 0) {
        error = "cannot move it to " + aside.string() + ": " + std::error_code(errno, std::generic_category()).message();
        return false;
    }
    SyncDirectory(path.has_parent_path() ? path.parent_path() : fs::path("."));
    return true;
}

}  // namespace game::Utils
