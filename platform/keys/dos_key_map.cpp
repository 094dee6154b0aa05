#include "platform/keys/dos_key_map.h"

#include <array>

#include "platform/text/cp437.h"

namespace orvex {
namespace {

struct SpecialScans {
    std::uint8_t plain, shift, ctrl, alt;
};

// Order as in SpecialKey. The centre key of the keypad has no Alt form.
constexpr std::array<SpecialScans, 23> special_scans{{
    {72, 72, 141, 152}, {80, 80, 145, 160},   {75, 75, 115, 155},   {77, 77, 116, 157}, {71, 71, 119, 151},
    {79, 79, 117, 159}, {73, 73, 132, 153},   {81, 81, 118, 161},   {82, 82, 146, 162}, {83, 83, 147, 163},
    {76, 76, 143, 76},  {59, 84, 94, 104},    {60, 85, 95, 105},    {61, 86, 96, 106},  {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},    {65, 90, 100, 110},   {66, 91, 101, 111}, {67, 92, 102, 112},
    {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
}};

// Alt plus a letter: the scan code of the letter's key, by keyboard row.
constexpr std::array<std::uint8_t, 26> alt_letters{
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A-M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N-Z
};

std::optional<std::uint8_t> alt_scan(char32_t ch) {
    if (ch >= 'a' && ch <= 'z') return alt_letters[ch - 'a'];
    if (ch >= 'A' && ch <= 'Z') return alt_letters[ch - 'A'];
    if (ch >= '1' && ch <= '9') return static_cast<std::uint8_t>(120 + (ch - '1'));
    switch (ch) {
    case '0': return 129;
    case '-': return 130;
    case '=': return 131;
    case '[': return 26;
    case ']': return 27;
    case ';': return 39;
    case '\'': return 40;
    case '`': return 41;
    case '\\': return 43;
    case ',': return 51;
    case '.': return 52;
    case '/': return 53;
    default: return std::nullopt;
    }
}

// Ctrl plus a key that is not a letter: the few the PC keyboard gives a code for.
std::optional<Key> ctrl_other(char32_t ch) {
    switch (ch) {
    case '2':
    case '@':
    case ' ': return Key::extended(3);
    case '6':
    case '^': return Key::character(30);
    case '-':
    case '_': return Key::character(31);
    case '[': return Key::character(27);
    case '\\': return Key::character(28);
    case ']': return Key::character(29);
    default: return std::nullopt;
    }
}

}  // namespace

Key special_key(SpecialKey key, int modifiers) {
    const SpecialScans& s = special_scans[static_cast<size_t>(key)];
    if (modifiers & modifier::Alt) return Key::extended(s.alt);
    if (modifiers & modifier::Ctrl) return Key::extended(s.ctrl);
    if (modifiers & modifier::Shift) return Key::extended(s.shift);
    return Key::extended(s.plain);
}

std::optional<Key> character_key(char32_t ch, int modifiers) {
    const bool alt = modifiers & modifier::Alt;
    const bool ctrl = modifiers & modifier::Ctrl;
    const bool shift = modifiers & modifier::Shift;
    switch (ch) {
    case 27: return alt ? Key::extended(1) : Key::character(27);
    case 13: return alt ? Key::extended(28) : Key::character(ctrl ? 10 : 13);
    case 9:
        if (alt) return Key::extended(165);
        if (ctrl) return Key::extended(148);
        return shift ? Key::extended(15) : Key::character(9);
    case 8:
    case 127:
        if (alt) return Key::extended(14);
        return Key::character(ctrl ? 127 : 8);
    default: break;
    }
    if (alt) {
        if (auto scan = alt_scan(ch)) return Key::extended(*scan);
        return std::nullopt;
    }
    if (ctrl) {
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))
            return Key::character(static_cast<std::uint8_t>(ch & 0x1F));
        return ctrl_other(ch);
    }
    if (shift && ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    // Code 0 with scan 0 is no key at all: 0 is Ctrl-@ on the PC, as the byte 0 is.
    if (ch == 0) return Key::extended(3);
    if (ch < 32) return Key::character(static_cast<std::uint8_t>(ch));
    if (auto code = unicode_to_cp437(ch)) return Key::character(*code);
    return std::nullopt;
}

std::optional<Key> alt_key(std::uint8_t byte) {
    switch (byte) {
    case 27: return Key::extended(1);
    case 13: return Key::extended(28);
    case 9: return Key::extended(165);
    case 8:
    case 127: return Key::extended(14);
    default: break;
    }
    // Esc then Ctrl plus a letter: the terminal's Ctrl-Alt-letter, which the PC gives as Alt.
    if (byte >= 1 && byte <= 26) return Key::extended(alt_letters[byte - 1]);
    if (auto scan = alt_scan(byte)) return Key::extended(*scan);
    if (byte >= 32 && byte < 127) return Key::character(byte);
    return std::nullopt;
}

}  // namespace orvex
