#pragma once
// The numbers and letters terminals give keys in their escape sequences (xterm, the Linux
// console, rxvt, PuTTY, tmux, kitty), mapped to the PC keys they stand for.

#include <optional>

#include "platform/dos_key_map.h"
#include "platform/key.h"

namespace orvex {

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
