#pragma once
// The numbers and letters terminals give keys in their escape sequences (xterm, the Linux
// console, rxvt, PuTTY, tmux, kitty), mapped to the PC keys they stand for.

#include <chrono>
#include <optional>

#include "platform/keys/dos_key_map.h"
#include "platform/keys/key.h"

namespace orvex {

// How long a lone Esc byte waits for the rest of a key sequence before it counts as the Esc
// key (ORVEX_ESCDELAY overrides it), and the least time the rest of a started sequence gets.
inline constexpr std::chrono::milliseconds default_esc_delay{25};

// The modifier bits of an xterm modifier parameter (1 + bits); Caps Lock and Num Lock do not count.
int modifier_bits(int parameter);

// CSI/SS3 with a letter as final byte: arrows, Home, End, the keypad centre, F1-F4.
std::optional<SpecialKey> letter_key(char final);

// CSI n ~ in the xterm, Linux console, rxvt, PuTTY and tmux numberings.
std::optional<Key> tilde_key(int n, int mods);

// Kitty's private-use codes for keys without a character: the keypad and its movement keys.
std::optional<Key> kitty_private_key(int code, int mods);

// rxvt's arrows with a lower-case final byte (a-d: Up, Down, Right, Left).
Key rxvt_arrow(char final, int mods);

}  // namespace orvex
