#include "platform/printer/printer_write.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <linux/lp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

namespace {

// SIGPIPE held back for one write: a reader that went away shows as EPIPE, and a SIGPIPE
// raised by this write is taken before the mask is lifted.
class SigpipeGuard {
public:
    explicit SigpipeGuard(CanBreak can_break) : active_(can_break == CanBreak::Yes) {
        if (!active_) return;
        sigset_t pipe_only;
        sigemptyset(&pipe_only);
        sigaddset(&pipe_only, SIGPIPE);
        sigpending(&pending_before_);
        pthread_sigmask(SIG_BLOCK, &pipe_only, &old_);
    }
    ~SigpipeGuard() {
        if (!active_) return;
        if (raised_ && !sigismember(&pending_before_, SIGPIPE)) {
            sigset_t pipe_only;
            sigemptyset(&pipe_only);
            sigaddset(&pipe_only, SIGPIPE);
            const timespec zero{0, 0};
            while (sigtimedwait(&pipe_only, nullptr, &zero) == -1 && errno == EINTR) {}
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    void note_epipe() { raised_ = true; }

private:
    bool active_;
    sigset_t old_, pending_before_;
    bool raised_ = false;
};

}  // namespace

DosError printer_open_error(int err) {
    switch (err) {
    case ENOSPC: return DosError::OutOfPaper;
    case EIO: return DosError::DeviceFault;
    default: return DosError::DeviceUnavailable;  // ENOENT, ENXIO, ENODEV, EACCES, ...
    }
}

DosError printer_write_error(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT: return DosError::OutOfPaper;
    case ENXIO:
    case ENODEV: return DosError::DeviceUnavailable;
    default: return DosError::DeviceFault;  // EIO, EPIPE and anything else a device says
    }
}

Result<void> printer_device_status(int fd) {
    int status = 0;
    if (::ioctl(fd, LPGETSTATUS, &status) != 0) return {};  // not a printer port: no status
    if (status & LP_POUTPA) return fail(DosError::OutOfPaper);
    if (!(status & LP_PSELECD)) return fail(DosError::DeviceFault);
    return {};
}

CanBreak can_break(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? CanBreak::No : CanBreak::Yes;
}

Result<void> write_printer_bytes(int fd, std::string_view bytes, const PrinterWait& wait, CanBreak can_break) {
    using std::chrono::steady_clock;
    SigpipeGuard guard(can_break);
    // The wait for the device begins when it first takes nothing, and any progress starts it
    // again; an interruption (a window resize, a timer) does not.
    bool waiting = false;
    steady_clock::time_point deadline{};
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            waiting = false;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Only a wait is cut short by a stop: what the device takes at once still goes.
            if (wait.stopped()) return fail(DosError::DeviceTimeout);
            const auto now = steady_clock::now();
            if (!waiting) deadline = now + wait.timeout;
            waiting = true;
            if (now >= deadline) return fail(DosError::DeviceTimeout);
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            if (wait.stop) left = std::min(left, printer_stop_look);
            pollfd p{fd, POLLOUT, 0};
            int ready = ::poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno != EINTR) return fail(DosError::DeviceFault);
            continue;  // writable, an error the next write reports, or the time-out looked at again
        }
        if (n < 0 && errno == EPIPE) guard.note_epipe();
        if (n < 0) {
            int err = errno;
            TRY(printer_device_status(fd));
            return fail(printer_write_error(err));
        }
        return fail(DosError::DeviceFault);  // a write of zero bytes: the device takes nothing
    }
    return {};
}

}  // namespace orvex
