#include "platform/store/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rf {

ProfileLock ProfileLock::take(const std::filesystem::path& database) {
    ProfileLock lock;
    lock.path_ = std::filesystem::path(database.native() + ".lock");
    // A lock file that exists but cannot be written (a read-only folder) can still be locked.
    int fd = ::open(lock.path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        // The first failure is the one that says why (a read-only folder); the read-only retry
        // only finds no file there to lock.
        const int why = errno;
        fd = ::open(lock.path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            lock.problem_ = std::strerror(why);
            return lock;
        }
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        lock.handle_ = fd;
        lock.state_ = State::held;
        return lock;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        lock.state_ = State::taken;
    } else {
        lock.problem_ = std::strerror(error);
    }
    return lock;
}

void ProfileLock::release(int handle) {
    if (handle >= 0) ::close(handle);
}

}  // namespace rf
