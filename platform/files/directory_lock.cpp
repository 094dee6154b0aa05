/*
 * Opens the directory and puts an flock on that descriptor, which the returned object keeps until
 * its destructor closes it.
 */
#include "platform/files/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace orvex {

DirectoryLock DirectoryLock::take(const std::filesystem::path& directory, Mode mode) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return DirectoryLock(-1);
    int taken;
    // A signal can interrupt the wait for the lock, so EINTR means trying again, not failure.
    do { taken = ::flock(fd, mode == Mode::Shared ? LOCK_SH : LOCK_EX); } while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        ::close(fd);
        return DirectoryLock(-1);
    }
    return DirectoryLock(fd);
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

}  // namespace orvex
