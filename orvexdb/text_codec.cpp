#include "orvexdb/text_codec.h"

#include <cstdint>
#include <cstdio>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"
#include "orvexdb/closest_cp437.h"

namespace orvex::orvexdb {

namespace {

std::string code_point_name(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

}  // namespace

Result<Cp437Text, std::string> utf8_to_cp437(std::string_view utf8, Transliteration mode) {
    Cp437Text out;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Read read = read_utf8(utf8.substr(at));
        if (read.kind != Utf8Read::Kind::CodePoint) return fail("the text is not valid UTF-8");
        at += read.used;
        const char32_t cp = read.cp;
        if (cp < 0x20 || cp == 0x7F) return fail("control character " + code_point_name(cp) + " in a value");
        if (auto code = unicode_to_cp437(cp)) {
            out.bytes += static_cast<char>(*code);
            continue;
        }
        auto closest = closest_cp437_text(cp);
        if (closest && mode == Transliteration::Closest) {
            auto bytes = utf8_to_cp437(*closest, Transliteration::Refuse);
            if (bytes) {
                out.bytes += bytes->bytes;
                out.transliterated = true;
                continue;
            }
        }
        std::string shown;
        append_utf8(shown, cp);
        return fail("character " + shown + " (" + code_point_name(cp) + ") has no code page 437 form" +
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
