#include "platform/terminal/terminal_profile.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>

namespace orvex {
namespace {

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool names_utf8(std::string_view name) {
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    std::string codeset;
    for (char c : name.substr(dot + 1)) {
        if (c == '@') break;  // a modifier such as "@euro" follows the codeset
        if (c == '-') continue;
        codeset += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return codeset == "utf8";
}

}  // namespace

bool locale_names_utf8(const char* lc_all, const char* lc_ctype, const char* lang) {
    for (const char* v : {lc_all, lc_ctype, lang})
        if (v && *v) return names_utf8(v);  // the first one set decides, as for the C library
    return false;
}

TerminalProfile profile_for(const TerminalEnvironment& env) {
    TerminalProfile p;
    p.glyphs = env.utf8_locale ? GlyphSet::Utf8 : GlyphSet::Ascii;
    const std::string_view t = env.term;
    if (t == "linux" || starts_with(t, "linux-")) {
        p.bright = BrightColours::Bold;
        p.repeat = Repeat::None;
        return p;
    }
    // A first guess; the terminal device asks the terminal itself at start-up.
    if (env.inside_tmux || starts_with(t, "tmux") || starts_with(t, "screen"))
        p.repeat = Repeat::Ascii;
    else if (starts_with(t, "xterm"))
        p.repeat = Repeat::Any;
    else
        p.repeat = Repeat::None;
    // GNU screen erases in the default colour unless its -bce entry is in use.
    if (starts_with(t, "screen") && !env.inside_tmux && t.find("-bce") == std::string_view::npos)
        p.erase_in_colour = false;
    return p;
}

TerminalEnvironment current_terminal_environment() {
    TerminalEnvironment env;
    const char* term = std::getenv("TERM");
    env.term = term ? term : "";
    env.inside_tmux = std::getenv("TMUX") != nullptr;
    // The codeset of the user's locale, not of the "C" locale a program starts in.
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_CTYPE, "")) {
        const char* cs = nl_langinfo(CODESET);
        env.utf8_locale = cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
    } else {
        env.utf8_locale = false;
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    if (!env.utf8_locale)
        env.utf8_locale = locale_names_utf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
    return env;
}

}  // namespace orvex
