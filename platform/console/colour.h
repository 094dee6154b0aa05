#pragma once
// The sixteen colours of a DOS text screen by name, with their numbers as the screen keeps
// them; a foreground from 16 up is the same colour blinking.

#include <cstdint>
#include <utility>

namespace orvex {

enum class Colour : std::uint8_t {
    Black = 0,
    Blue = 1,
    Green = 2,
    Cyan = 3,
    Red = 4,
    Magenta = 5,
    Brown = 6,
    LightGrey = 7,
    DarkGrey = 8,
    LightBlue = 9,
    LightGreen = 10,
    LightCyan = 11,
    LightRed = 12,
    LightMagenta = 13,
    Yellow = 14,
    White = 15,
};

constexpr Colour blinking(Colour c) { return static_cast<Colour>(std::to_underlying(c) | 16); }
constexpr int colour_number(Colour c) { return std::to_underlying(c); }

}  // namespace orvex
