#pragma once
// Keys from a byte source: reads, feeds the decoder and decides the Esc-against-Alt question
// by waiting at most the Esc delay for the rest of a sequence.

#include <chrono>
#include <optional>

#include "platform/keys/byte_source.h"
#include "platform/keys/key_decoder.h"
#include "platform/keys/key_wait.h"

namespace orvex {

// ORVEX_ESCDELAY: milliseconds after a lone Esc byte before it counts as the Esc key.
std::chrono::milliseconds esc_delay_from(const char* setting);

class KeyReader {
public:
    KeyReader(ByteSource& source, std::chrono::milliseconds esc_delay) : source_(source), esc_delay_(esc_delay) {}

    struct Event {
        enum class Kind { Key, NoKey, Woken, Ended } kind = Kind::NoKey;
        Key key{};
    };
    Event next(KeyWait wait);

    // Reads what is there within `timeout_ms` without waiting for keys: for terminal answers.
    ReadResult pump(int timeout_ms);

    void set_esc_delay(std::chrono::milliseconds delay) { esc_delay_ = delay; }
    const KeyDecoder& decoder() const { return decoder_; }
    // Forgets typeahead and any half sequence (after a child program had the keyboard).
    void discard() { decoder_ = KeyDecoder(); }
    void expect_cursor_reports(bool expect) { decoder_.expect_cursor_reports(expect); }

private:
    ByteSource& source_;
    std::chrono::milliseconds esc_delay_;
    KeyDecoder decoder_;
    std::string buffer_;
};

}  // namespace orvex
