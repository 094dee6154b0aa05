/*
 * Copies text byte by byte, with one question mark for each control character it finds.
 */
#include "orvexdb/terminal_text.h"

namespace orvex::orvexdb {

std::string terminal_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F are two bytes in UTF-8, 0xC2 and then 0x80 to 0x9F; the extra step
        // makes them one mark.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += '?';
            ++i;
        } else if ((c < 0x20 && c != '\n') || c == 0x7F) {
            out += '?';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace orvex::orvexdb
