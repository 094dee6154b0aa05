#include "platform/text/utf8.h"

namespace orvex {

Utf8Read read_utf8(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {Utf8Read::Kind::CodePoint, lead, 1};
    const std::size_t len = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (len == 0 || lead >= 0xF8) return {Utf8Read::Kind::Malformed, 0, 1};  // C0 and C1 only start overlong forms
    char32_t cp = lead & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        if (i >= bytes.size()) return {Utf8Read::Kind::Incomplete, 0, i};
        const auto c = static_cast<unsigned char>(bytes[i]);
        // The byte that breaks the sequence may start the next one.
        if ((c & 0xC0) != 0x80) return {Utf8Read::Kind::Malformed, 0, i};
        cp = (cp << 6) | (c & 0x3F);
    }
    // An overlong form would give one character two spellings, and a surrogate is no character.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {Utf8Read::Kind::Malformed, 0, len};
    return {Utf8Read::Kind::CodePoint, cp, len};
}

}  // namespace orvex
