#include "platform/text/terminal_text.h"

#include <cstdio>

#include "platform/text/utf8.h"

namespace orvex {

std::string terminal_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto escape = [&](const char* form, unsigned value) {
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
            ++at;
            continue;
        }
        if (read.cp == '\n')
            out += '\n';
        else if (read.cp < 0x20 || read.cp == 0x7F)
            escape("\\x%02x", static_cast<unsigned>(read.cp));
        else if (read.cp >= 0x80 && read.cp <= 0x9F)
            escape("U+%04X", static_cast<unsigned>(read.cp));
        else
            out.append(text.substr(at, read.used));
        at += read.used;
    }
    return out;
}

}  // namespace orvex
