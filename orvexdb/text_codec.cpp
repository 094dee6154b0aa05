/*
 * Converts text between UTF-8 and code page 437. On the way in, append_cp437 does the work and
 * both forms of utf8_to_cp437 wrap it: a run of plain ASCII is copied whole, and any other
 * character is decoded and tried as an exact byte, then as its nearest text. The first character
 * that fits neither way ends the conversion with a message.
 */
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

Result<bool, std::string> append_cp437(std::string& out, std::string_view utf8, Transliteration mode) {
    bool transliterated = false;
    for (std::size_t at = 0; at < utf8.size();) {
        // Runs of printable ASCII, most of any CSV, are the same bytes in code page 437.
        std::size_t plain = at;
        while (plain < utf8.size() && static_cast<unsigned char>(utf8[plain]) - 0x20u < 0x5Fu) ++plain;
        if (plain > at) {
            out.append(utf8.substr(at, plain - at));
            at = plain;
            continue;
        }
        const Utf8Read read = read_utf8(utf8.substr(at));
        if (read.kind != Utf8Read::Kind::CodePoint) return fail(std::string(not_utf8_message));
        at += read.used;
        const char32_t cp = read.cp;
        // C1 controls too: U+009B is the terminals' control sequence introducer.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F))
            return fail("control character " + code_point_name(cp) + " in a value");
        if (auto code = unicode_to_cp437(cp)) {
            out += static_cast<char>(*code);
            continue;
        }
        auto closest = closest_cp437_text(cp);
        if (closest && mode == Transliteration::Closest) {
            // The nearest text is UTF-8 itself and goes through this same function; Refuse keeps
            // that call from looking for a nearest text again.
            if (append_cp437(out, *closest, Transliteration::Refuse)) {
                transliterated = true;
                continue;
            }
        }
        std::string shown;
        append_utf8(shown, cp);
        return fail("character " + shown + " (" + code_point_name(cp) + ") has no code page 437 form" +
                    (closest ? " (--transliterate writes it as \"" + std::string(*closest) + "\")" : ""));
    }
    return transliterated;
}

Result<Cp437Text, std::string> utf8_to_cp437(std::string_view utf8, Transliteration mode) {
    Cp437Text out;
    out.transliterated = TRY(append_cp437(out.bytes, utf8, mode));
    return out;
}

Result<std::string, std::string> utf8_to_cp437(std::string_view utf8) {
    auto text = TRY(utf8_to_cp437(utf8, Transliteration::Refuse));
    // A member of a local is not moved by a plain return, so without std::move the bytes would be
    // copied.
    return std::move(text.bytes);
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string out;
    // The loop variable must be unsigned: codes from 0x80 up could be negative as plain char.
    for (unsigned char b : bytes) append_utf8(out, b == 0 ? U' ' : cp437_to_unicode(b));
    return out;
}

}  // namespace orvex::orvexdb
