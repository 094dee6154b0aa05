#pragma once
// Numbers as the suite keeps them in its files: decimal text read the way the suite's own
// programs read it, text written with a sign position, and 8-byte binary doubles in fields.

#include <bit>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace orvex {

// Leading blanks are skipped; reading stops at the first character that cannot go on a
// number ("1,000" is 1, "12  " is 12, "abc" and "" are 0). Accepts a sign, digits, one point
// and an exponent (E or D). A value beyond the range of a double is held at its largest.
double number_from_text(std::string_view text);

// A leading blank for a number that is not negative, "-" otherwise; whole numbers without a
// point ("SWAPING" + number_to_text(3) is "SWAPING 3"), others with up to 7 significant digits.
std::string number_to_text(std::int64_t value);
std::string number_to_text(double value);

// Whole number nearest to `value`, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// NaN gives 0; values beyond the int64 range are held at its ends.
std::int64_t round_half_even(double value);

// The IEEE-754 little-endian double in the first 8 bytes of a money or number field; fewer
// than 8 bytes is error 5 (illegal function call). Inline: the printed report decodes one per
// numeric column of every record.
inline Result<double> decode_double(std::string_view field) {
    if (field.size() < 8) return fail(DosError::IllegalFunctionCall);
    std::uint64_t bits;
    std::memcpy(&bits, field.data(), sizeof bits);  // one load where the host is little-endian too
    if constexpr (std::endian::native == std::endian::big) bits = std::byteswap(bits);
    return std::bit_cast<double>(bits);
}
// The 8 bytes of a double as a field holds them.
std::string encode_double(double value);

}  // namespace orvex
