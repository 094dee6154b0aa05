#pragma once
// What the renderer may send to the terminal it draws on, decided once from TERM and the locale.

#include <string_view>

namespace orvex {

enum class GlyphSet { Utf8, Ascii };
// Bright foregrounds as SGR 90-97, or as bold (the Linux console has no 90-97).
enum class BrightColours { Aixterm, Bold };
// REP (CSI n b) repeats the last glyph, so a shaded desktop costs a few bytes a row. Some
// terminals repeat only ASCII characters (tmux), many not at all.
enum class Repeat { None, Ascii, Any };

struct TerminalProfile {
    GlyphSet glyphs = GlyphSet::Utf8;
    BrightColours bright = BrightColours::Aixterm;
    Repeat repeat = Repeat::Any;
    // Erasing (ECH, EL, ED) fills with the current background colour.
    bool erase_in_colour = true;
};

struct TerminalEnvironment {
    std::string_view term;     // $TERM
    bool inside_tmux = false;  // $TMUX set: tmux draws, whatever TERM says
    bool utf8_locale = true;   // the locale's codeset is UTF-8, or the user asked for UTF-8
};

TerminalProfile profile_for(const TerminalEnvironment& env);

// Whether the locale the user set (LC_ALL, else LC_CTYPE, else LANG; null or empty for an
// unset one) names the UTF-8 codeset, as in "en_US.UTF-8" or "C.utf8". The request stands
// where that locale is not installed on this host and the C library falls back to ASCII.
bool locale_names_utf8(const char* lc_all, const char* lc_ctype, const char* lang);

// The environment of this process: TERM, TMUX, and the codeset of the locale it runs in.
TerminalEnvironment current_terminal_environment();

}  // namespace orvex
