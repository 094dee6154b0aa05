#pragma once
// The terminal's line discipline: the modes it had when we came, and raw mode for the keys.

#include <termios.h>

namespace orvex {

// Raw input: no echo, no line editing, no signals from keys (Ctrl-C is a key, code 3), no flow
// control (Ctrl-S and Ctrl-Q are keys), no CR translation (Enter is 13). No output processing
// either: the renderer moves down a row with "\r\n" itself, which the line discipline would
// otherwise send as "\r\r\n". The cooked modes, output processing included, come back for a
// child program, a suspend, a crash and at every end.
termios raw_modes(const termios& cooked);

// tcsetattr that waits for output to drain and retries when a signal interrupts it.
bool set_modes(int fd, const termios& modes);

}  // namespace orvex
