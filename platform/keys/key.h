#pragma once
// A key in the DOS form: one character, or code 0 and a scan code.

#include <cstdint>
#include <string>

namespace orvex {

namespace scan {
constexpr std::uint8_t AltQ = 16, AltW = 17, AltE = 18, AltR = 19, AltT = 20, AltY = 21, AltU = 22, AltI = 23,
                       AltO = 24, AltP = 25;
constexpr std::uint8_t AltA = 30, AltS = 31, AltD = 32, AltF = 33, AltG = 34, AltH = 35, AltJ = 36, AltK = 37,
                       AltL = 38;
constexpr std::uint8_t AltZ = 44, AltX = 45, AltC = 46, AltV = 47, AltB = 48, AltN = 49, AltM = 50;
constexpr std::uint8_t F1 = 59, F10 = 68, F11 = 133, F12 = 134;
constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82,
                       Del = 83;
}  // namespace scan

namespace keycode {
constexpr std::uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27;
}

struct Key {
    std::uint8_t code = 0;  // the character; 0 for an extended key
    std::uint8_t scan = 0;  // the scan code of an extended key; 0 for a character

    static constexpr Key character(std::uint8_t c) { return Key{c, 0}; }
    static constexpr Key extended(std::uint8_t s) { return Key{0, s}; }

    constexpr bool is_extended() const { return code == 0; }
    constexpr bool is(std::uint8_t c) const { return !is_extended() && code == c; }
    constexpr bool operator==(const Key&) const = default;

    // The DOS key text: one character, or "\0" followed by the scan code.
    std::string text() const {
        return is_extended() ? std::string{'\0', static_cast<char>(scan)} : std::string(1, static_cast<char>(code));
    }
};

// Name of a key as keyview and test failures show it: "0 73 PgUp", "65 A", "27 Esc".
std::string describe_key(Key key);

}  // namespace orvex
