#pragma once
// The code page 437 glyph table. Every cell that reaches a terminal passes through it,
// so no byte from a data file is ever sent raw.

#include <cstdint>
#include <optional>

namespace orvex {

// The Unicode glyph of a code page 437 byte (0 shows as a blank, 1-31 and 127 are their glyphs).
char32_t cp437_to_unicode(std::uint8_t code);

// The one printable ASCII character that stands for a code where the terminal cannot show UTF-8.
char cp437_to_ascii(std::uint8_t code);

// The code page 437 byte of a typed Unicode character, where code page 437 has one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);

// Appends the UTF-8 form of a code point.
template <class String>
void append_utf8(String& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Glyphs the screens are drawn with, by their code page 437 bytes.
namespace glyph {
constexpr char TriangleRight = '\x10';          // ►
constexpr char TriangleLeft = '\x11';           // ◄
constexpr char ArrowUp = '\x18';                // ↑
constexpr char LightShade = '\xB0';             // ░
constexpr char MediumShade = '\xB1';            // ▒
constexpr char BoxVertical = '\xB3';            // │
constexpr char BoxHorizontal = '\xC4';          // ─
constexpr char BoxTopLeft = '\xDA';             // ┌
constexpr char BoxTopRight = '\xBF';            // ┐
constexpr char BoxBottomLeft = '\xC0';          // └
constexpr char BoxBottomRight = '\xD9';         // ┘
constexpr char DoubleHorizontal = '\xCD';       // ═
constexpr char DoubleDownSingleRight = '\xD5';  // ╒
constexpr char DoubleDownSingleLeft = '\xB8';   // ╕
constexpr char DoubleHorizontalDown = '\xD1';   // ╤
constexpr char FullBlock = '\xDB';              // █
constexpr char LowerHalfBlock = '\xDC';         // ▄
constexpr char UpperHalfBlock = '\xDF';         // ▀
}  // namespace glyph

}  // namespace orvex
