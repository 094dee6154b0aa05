#pragma once
// Terminal input bytes to DOS keys: a state machine with no I/O. The reader feeds it the bytes
// of each read and tells it when the Esc delay ran out with nothing more; keys come out in
// order. Replies to the terminal queries made at start-up come out separately.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/key.h"

namespace orvex {

// What the terminal said about itself in answer to the start-up queries.
struct TerminalReplies {
    std::optional<int> kitty_flags;        // CSI ? flags u: the kitty keyboard protocol is there
    std::optional<int> modify_other_keys;  // CSI > 4 ; n m: xterm's modifyOtherKeys is there
    bool device_attributes = false;        // CSI ? ... c: the terminal answered at all
    std::vector<int> cursor_columns;       // CSI row ; column R, while they are expected
};

class KeyDecoder {
public:
    // Decodes what it can; an unfinished sequence at the end waits for the next read.
    void feed(std::string_view bytes);
    // The Esc delay passed with no more bytes: a waiting lone Esc is the Esc key, "Esc [" and
    // "Esc O" are Alt-[ and Alt-O, and a cut-off sequence is dropped.
    void expire();
    // An unfinished sequence waits: the reader should wait at most the Esc delay for more.
    bool waiting() const { return !pending_.empty(); }
    // What waits is a lone Esc byte, which the Esc delay alone decides on.
    bool waiting_for_lone_esc() const { return pending_ == "\x1b"; }

    std::optional<Key> take();
    bool has_key() const { return !keys_.empty(); }
    const TerminalReplies& replies() const { return replies_; }
    // While the start-up queries run, CSI row;column R is a cursor report, not Shift-F3.
    void expect_cursor_reports(bool expect) { expect_cursor_reports_ = expect; }

private:
    void decode(bool at_end);

    std::string pending_;
    std::deque<Key> keys_;
    TerminalReplies replies_;
    bool expect_cursor_reports_ = false;
};

}  // namespace orvex
