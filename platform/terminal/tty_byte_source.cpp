/*
 * Waits in one poll() for key bytes or a signal's wake-up and tells the caller which came, adding
 * at most 4096 bytes a call.
 */
#include "platform/terminal/tty_byte_source.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace orvex {

ReadResult TtyByteSource::read(std::string& into, int timeout_ms) {
    for (;;) {
        pollfd fds[2] = {{tty_, POLLIN, 0}, {wake_, POLLIN, 0}};
        const int n = poll(fds, wake_ >= 0 ? 2 : 1, timeout_ms);
        if (n < 0) {
            if (errno == EINTR) return ReadResult::Woken;
            return ReadResult::Ended;
        }
        if (n == 0) return ReadResult::TimedOut;
        // The pipe goes before the keys, which stay unread for the next call. It is not drained
        // here, so read() keeps returning Woken until the caller drains it.
        if (wake_ >= 0 && (fds[1].revents & POLLIN)) return ReadResult::Woken;
        if (fds[0].revents & POLLIN) {
            char buf[4096];
            const ssize_t got = ::read(tty_, buf, sizeof buf);
            if (got > 0) {
                into.append(buf, static_cast<size_t>(got));
                return ReadResult::Bytes;
            }
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            return ReadResult::Ended;
        }
        // Looked at after POLLIN, so bytes still waiting at a hang-up are read first.
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return ReadResult::Ended;
    }
}

}  // namespace orvex
