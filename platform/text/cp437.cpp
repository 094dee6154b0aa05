#include "platform/text/cp437.h"

#include <array>

namespace orvex {
namespace {

constexpr char32_t low_glyphs[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

constexpr char32_t high_glyphs[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// ASCII stand-ins: box lines to + - |, blocks to #, shades to :, arrows to > < ^ v.
constexpr char low_ascii[33] = " ooooooo*o*oo**o><|!PS_|^v><L-^v";
// Box drawing, blocks and shades are filled in by build_ascii from the glyphs themselves.
constexpr char high_ascii[129] =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--22!<>::::||||||||||||"
    "++++++++++++++++++++++++++++####"
    "aBGpSsmtPTOdIpeN=+><||/=o..Vn2# ";
static_assert(sizeof high_ascii == 129);

// Later steps overwrite earlier ones, so the order matters: 0xC4 is first '+' from high_ascii,
// then '-' because its glyph is '─'.
std::array<char, 256> build_ascii() {
    std::array<char, 256> t{};
    for (int i = 0; i < 32; ++i) t[i] = low_ascii[i];
    for (int i = 32; i < 127; ++i) t[i] = static_cast<char>(i);
    t[127] = '^';
    for (int i = 0; i < 128; ++i) t[128 + i] = high_ascii[i];
    // Box drawing 0xB3-0xDA: verticals, horizontals, the rest corners and junctions.
    for (int c = 0xB3; c <= 0xDA; ++c) {
        char32_t g = high_glyphs[c - 128];
        bool vertical = g == U'│' || g == U'║';
        bool horizontal = g == U'─' || g == U'═';
        t[c] = vertical ? '|' : horizontal ? '-' : '+';
    }
    for (int c = 0xB0; c <= 0xB2; ++c) t[c] = ':';
    for (int c = 0xDB; c <= 0xDF; ++c) t[c] = '#';
    t[0xFE] = '#';
    t[0xFF] = ' ';
    return t;
}

// build_ascii is not constexpr, so static initialisers in other source files must not count on
// this table being filled.
const std::array<char, 256> ascii_table = build_ascii();

}  // namespace

char32_t cp437_to_unicode(std::uint8_t code) {
    if (code < 32) return low_glyphs[code];
    // Must come before the next test, which would return 127 as a control character instead of the
    // house glyph.
    if (code == 127) return U'⌂';
    if (code < 128) return code;
    return high_glyphs[code - 128];
}

char cp437_to_ascii(std::uint8_t code) { return ascii_table[code]; }

// Undoes cp437_to_unicode for every code but 0, whose glyph is a space and so comes back as 32.
// Only exact matches count: control characters such as U+0009 give nullopt.
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch) {
    if (ch >= 32 && ch < 127) return static_cast<std::uint8_t>(ch);
    // Starts at 1 because entry 0 is a space, already answered above.
    for (int i = 1; i < 32; ++i)
        if (low_glyphs[i] == ch) return static_cast<std::uint8_t>(i);
    if (ch == U'⌂') return 127;
    for (int i = 0; i < 128; ++i)
        if (high_glyphs[i] == ch) return static_cast<std::uint8_t>(128 + i);
    return std::nullopt;
}

}  // namespace orvex
