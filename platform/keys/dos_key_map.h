#pragma once
// The PC keyboard's answers for keys a terminal reports with modifiers: which scan code the
// BIOS gave for Ctrl-Left, Alt-F3, Alt-Q and so on. The key decoder turns terminal sequences
// into these.

#include <cstdint>
#include <optional>

#include "platform/keys/key.h"

namespace orvex {

// Keys without a character of their own.
enum class SpecialKey {
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    Begin,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// Modifier bits as terminals count them (the xterm parameter minus one, kitty's flags).
namespace modifier {
constexpr int Shift = 1, Alt = 2, Ctrl = 4;
}

// A special key with modifiers. Shift on a movement key is the plain key, as on the PC.
Key special_key(SpecialKey key, int modifiers);

// A key that has a character (a Unicode code point as terminals report it) with modifiers.
// nullopt: the PC keyboard has no such key, or the character is not in code page 437.
std::optional<Key> character_key(char32_t ch, int modifiers);

// Alt plus a typed byte, as sent by terminals that prefix Esc: letters by the PC row table.
std::optional<Key> alt_key(std::uint8_t byte);

}  // namespace orvex
