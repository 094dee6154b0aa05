#include "orvexdb/text_codec.h"

#include <cstdint>
#include <cstdio>

#include "platform/text/cp437.h"
#include "orvexdb/closest_cp437.h"

namespace orvex::orvexdb {

namespace {

// The next code point of `s` from `at`, advancing it; nullopt for a malformed sequence.
std::optional<char32_t> next_code_point(std::string_view s, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(at);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(at + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    at += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::string code_point_name(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

}  // namespace

Result<Cp437Text, std::string> utf8_to_cp437(std::string_view utf8, Transliteration mode) {
    Cp437Text out;
    for (std::size_t at = 0; at < utf8.size();) {
        auto cp = next_code_point(utf8, at);
        if (!cp) return fail("the text is not valid UTF-8");
        if (*cp < 0x20 || *cp == 0x7F) return fail("control character " + code_point_name(*cp) + " in a value");
        if (auto code = unicode_to_cp437(*cp)) {
            out.bytes += static_cast<char>(*code);
            continue;
        }
        auto closest = closest_cp437_text(*cp);
        if (closest && mode == Transliteration::Closest) {
            auto bytes = utf8_to_cp437(*closest, Transliteration::Refuse);
            if (bytes) {
                out.bytes += bytes->bytes;
                out.transliterated = true;
                continue;
            }
        }
        std::string shown;
        append_utf8(shown, *cp);
        return fail("character " + shown + " (" + code_point_name(*cp) + ") has no code page 437 form" +
                    (closest ? " (--transliterate writes it as \"" + std::string(*closest) + "\")" : ""));
    }
    return out;
}

Result<std::string, std::string> utf8_to_cp437(std::string_view utf8) {
    auto text = TRY(utf8_to_cp437(utf8, Transliteration::Refuse));
    return std::move(text.bytes);
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) append_utf8(out, b == 0 ? U' ' : cp437_to_unicode(b));
    return out;
}

}  // namespace orvex::orvexdb
