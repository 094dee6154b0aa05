#pragma once
// A lock on a host directory, between the suite's own processes. A command that puts several
// files of the data directory in place together (NC beside C2, CT2 beside a widened data file)
// holds it exclusively while it moves them; the programs hold it shared while they load the
// current folder, so they never see half of such a change. Advisory (flock), and held for
// milliseconds only: a reader waits for a move, never for an editor session.

#include <filesystem>

namespace orvex {

class DirectoryLock {
public:
    enum class Mode { Shared, Exclusive };
    // Best effort: a directory that cannot be opened or locked is simply not locked, since the
    // files themselves are still read and written as before.
    static DirectoryLock take(const std::filesystem::path& directory, Mode mode);

    DirectoryLock(DirectoryLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DirectoryLock& operator=(DirectoryLock&&) = delete;
    DirectoryLock(const DirectoryLock&) = delete;
    ~DirectoryLock();

    bool held() const { return fd_ >= 0; }

private:
    explicit DirectoryLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace orvex
