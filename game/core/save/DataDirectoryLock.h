// One game per files directory: an advisory lock on a file in the directory, held while the
// lock object lives and released by the system when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace game::Save {

class DataDirectoryLock {
public:
    static constexpr const char* FILE_NAME = ".lock";

    enum class Outcome {
        Acquired,
        InUse,   // another game (or another lock in this process) holds the directory
        Failed,  // the lock file cannot be opened: saving there will fail and say so itself
    };

    // Tries once, without waiting. On anything but Acquired, lock is null and why says why.
    static Outcome TryAcquire(const std::filesystem::path& directory, std::unique_ptr<DataDirectoryLock>& lock,
                              std::string& why);

    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    explicit DataDirectoryLock(int fd) : fd(fd) {}
    int fd;
};

}  // namespace game::Save
