/*
 * Both functions walk the text from the left, copy what may be shown and replace the rest. They
 * take one code point at a time from read_utf8, which needs at least one byte; the loop condition
 * ensures that. terminal_text writes a replacement that keeps the value readable, printable_text
 * only marks the place.
 */
#include "platform/text/terminal_text.h"

#include <cstdio>

#include "platform/text/utf8.h"

namespace orvex {

namespace {

bool is_control(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F); }

}  // namespace

std::string terminal_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto escape = [&](const char* form, unsigned value) {
        // The longest form is "U+009F", six characters and the closing zero, so eight bytes are
        // enough.
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, form, value);
        out += buffer;
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++at;
            continue;
        }
        const Utf8Read read = read_utf8(text.substr(at));
        if (read.kind != Utf8Read::Kind::CodePoint) {
            escape("\\x%02x", c);
            // One byte is passed here, not read.used, so that each bad byte gets its own escape: a
            // cut-off E2 82 gives "\xe2\x82".
            ++at;
            continue;
        }
        if (read.cp == '\n')
            out += '\n';
        else if (!is_control(read.cp))
            out.append(text.substr(at, read.used));
        else if (read.cp < 0x80)
            escape("\\x%02x", static_cast<unsigned>(read.cp));
        else
            escape("U+%04X", static_cast<unsigned>(read.cp));
        at += read.used;
    }
    return out;
}

std::string printable_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Read read = read_utf8(text.substr(at));
        // A byte that is not shown is one "?", and the next byte is read afresh.
        if (read.kind == Utf8Read::Kind::CodePoint && !is_control(read.cp)) {
            out.append(text.substr(at, read.used));
            at += read.used;
        } else {
            out += '?';
            ++at;
        }
    }
    return out;
}

}  // namespace orvex
