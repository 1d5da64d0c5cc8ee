// flock(2) on "<directory>/.lock": the lock belongs to the open file, so it ends when the
// file is closed or the process dies, and a second open in the same process is refused too.
#include "game/core/save/DataDirectoryLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

namespace game::Save {

DataDirectoryLock::Outcome DataDirectoryLock::TryAcquire(const std::filesystem::path& directory,
                                                         std::unique_ptr<DataDirectoryLock>& lock, std::string& why) {
    lock.reset();
    const std::filesystem::path path = directory / FILE_NAME;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        why = "cannot open " + path.string() + ": " + std::error_code(errno, std::generic_category()).message();
        return Outcome::Failed;
    }
    int result = 0;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            why = "the data directory " + directory.string() + " is in use by another railwalk";
            return Outcome::InUse;
        }
        why = "cannot lock " + path.string() + ": " + std::error_code(error, std::generic_category()).message();
        return Outcome::Failed;
    }
    lock.reset(new DataDirectoryLock(fd));
    return Outcome::Acquired;
}

DataDirectoryLock::~DataDirectoryLock() { ::close(fd); }

}  // namespace game::Save
