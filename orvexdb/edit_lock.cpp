#include "orvexdb/edit_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvex::orvexdb {

namespace {

std::string holder_of(int fd) {
    char buffer[128];
    auto n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

Outcome<EditLock> EditLock::take(const DataDirectory& dir, std::string_view doing) {
    auto path = TRY(dir.host_path(lock_file));
    // The holder removes the file before it lets go, so a file opened just before that is no
    // longer the lock: take it again until the file locked is the one the name shows.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) return fail("cannot make the lock file " + path.string() + ": " + std::strerror(errno));
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int err = errno;
            auto holder = holder_of(fd);
            ::close(fd);
            if (err != EWOULDBLOCK) return fail("cannot lock " + path.string() + ": " + std::strerror(err));
            return fail("another orvexdb is changing this data directory (" +
                        (holder.empty() ? std::string("it is starting") : holder) + "); try again when it has ended");
        }
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            auto note = std::string(doing) + ", process " + std::to_string(::getpid()) + "\n";
            if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, note.data(), note.size(), 0) < 0) {
                // The lock holds without its note; only the message of a second command lacks it.
            }
            return EditLock(path, fd);
        }
        ::close(fd);
    }
    return fail("cannot lock " + path.string() + ": it keeps being replaced");
}

EditLock::EditLock(EditLock&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_) { other.fd_ = -1; }

EditLock::~EditLock() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
}

}  // namespace orvex::orvexdb
