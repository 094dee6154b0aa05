#pragma once
// The terminal's line discipline: the modes it had when we came, and raw mode for the keys.

#include <termios.h>

namespace orvex {

// Raw input: no echo, no line editing, no signals from keys (Ctrl-C is a key, code 3), no flow
// control (Ctrl-S and Ctrl-Q are keys), no CR translation (Enter is 13). Output processing
// stays as it was, so a child program or a crash message still prints sensibly.
termios raw_modes(const termios& cooked);

// tcsetattr that waits for output to drain and retries when a signal interrupts it.
bool set_modes(int fd, const termios& modes);

}  // namespace orvex
