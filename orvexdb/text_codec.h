#pragma once
// CSV files are UTF-8; the suite's files hold code page 437 bytes.

#include <string>
#include <string_view>

#include "platform/result.h"

namespace orvex::orvexdb {

enum class Transliteration {
    Refuse,   // a character code page 437 lacks is an error
    Closest,  // it is written as the nearest code page 437 text (€ -> EUR), where there is one
};

struct Cp437Text {
    std::string bytes;
    bool transliterated = false;  // a character was replaced by its nearest text
};

// Each character to its code page 437 byte. Fails, naming the character, for invalid UTF-8,
// a control character (tab, line break, ...) or a character code page 437 lacks (unless it
// has a nearest text and `mode` asks for it; the message says what that text would be).
Result<Cp437Text, std::string> utf8_to_cp437(std::string_view utf8, Transliteration mode);
inline constexpr std::string_view not_utf8_message = "the text is not valid UTF-8";
// The same added to the end of `out` (which may be left part-written on failure); true when a
// character was transliterated.
Result<bool, std::string> append_cp437(std::string& out, std::string_view utf8, Transliteration mode);
Result<std::string, std::string> utf8_to_cp437(std::string_view utf8);

// Each byte as its glyph (the glyphs of codes 1-31 too, so they come back on import); a zero
// byte, which only a record cut short holds, as a blank.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace orvex::orvexdb
