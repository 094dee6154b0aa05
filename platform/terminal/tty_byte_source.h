#pragma once
// Key bytes from the terminal: poll() on the terminal and on the signal wake-up pipe, so an
// idle program sleeps in the kernel and a signal still wakes it.

#include "platform/keys/byte_source.h"

namespace orvex {

class TtyByteSource final : public ByteSource {
public:
    TtyByteSource(int tty_fd, int wake_fd) : tty_(tty_fd), wake_(wake_fd) {}
    ReadResult read(std::string& into, int timeout_ms) override;

private:
    int tty_;
    int wake_;
};

}  // namespace orvex
