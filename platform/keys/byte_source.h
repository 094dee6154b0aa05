#pragma once
// Where key bytes come from: the terminal, or a script in tests.

#include <string>

namespace orvex {

enum class ReadResult {
    Bytes,     // bytes were appended
    TimedOut,  // nothing came in time
    Woken,     // a signal wants attention (resize, resume, termination)
    Ended,     // the input is gone: terminal closed, script run out
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Waits at most `timeout_ms` (negative: without limit) and appends the bytes of one read.
    virtual ReadResult read(std::string& into, int timeout_ms) = 0;
};

}  // namespace orvex
