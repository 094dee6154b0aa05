/*
 * Converts between decimal text, doubles, whole numbers and the 8 bytes of a number field. Reading
 * tries a plain digit loop first and falls back to strtod on a cleaned prefix; writing sends
 * moderate whole values through the integer form and the rest through format_number. No state is
 * kept between calls, and text without a number reads as 0, not as an error.
 */
#include "platform/numbers/dos_numbers.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/numbers/number_format.h"

namespace orvex {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of `s` that reads as a number, rewritten in the form strtod takes.
std::string numeric_prefix(std::string_view s) {
    std::string out;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) out += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        out += s[i++];
        while (i < s.size() && is_digit(s[i])) out += s[i++], ++digits;
    }
    if (digits == 0) return {};
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // The exponent is gathered apart and joined only once it has a digit, so "12E" and "12E+"
        // still read as 12. D is written as "e", which strtod knows.
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        size_t exp_digits = 0;
        while (j < s.size() && is_digit(s[j]) && exp_digits < 6) exponent += s[j++], ++exp_digits;
        if (exp_digits > 0) out += exponent;
    }
    return out;
}

}  // namespace

double number_from_text(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return 0;
    // Whole numbers of up to 15 digits (record numbers, widths, counts) are exact as doubles:
    // read without strtod, since a sorted order reads one per record.
    {
        size_t i = start;
        const bool negative = text[i] == '-';
        if (negative || text[i] == '+') ++i;
        const size_t first = i;
        std::int64_t whole = 0;
        while (i < text.size() && i - first < 15 && is_digit(text[i])) whole = whole * 10 + (text[i++] - '0');
        // The digit run stops after 15, so a 16th digit, a point or an exponent letter sends the
        // text to the strtod path; "1,000" stops at the comma and returns 1 here.
        const bool more = i < text.size() && (is_digit(text[i]) || text[i] == '.' || text[i] == 'E' || text[i] == 'e' ||
                                              text[i] == 'D' || text[i] == 'd');
        if (i > first && !more) return whole == 0 ? 0.0 : static_cast<double>(negative ? -whole : whole);
    }
    std::string prefix = numeric_prefix(text.substr(start));
    if (prefix.empty()) return 0;
    double value = std::strtod(prefix.c_str(), nullptr);
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
    return value == 0 ? 0.0 : value;  // no "-0"
}

std::string number_to_text(std::int64_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }

std::string number_to_text(double value) {
    if (!std::isfinite(value)) value = 0;
    // Below 1e15 the cast is in range and exact, so 123456789 keeps all its digits; 1e15 itself
    // goes on to format_number.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return number_to_text(static_cast<std::int64_t>(value));
    std::string text = format_number(value);
    if (text.ends_with(' ')) text.pop_back();  // the screen form's trailing blank
    return text;
}

std::int64_t round_half_even(double value) {
    if (std::isnan(value)) return 0;
    constexpr double limit = 9223372036854775807.0;  // 2^63
    // The limit itself must be caught too: 2^63 is one past the largest int64, and casting it
    // would be undefined.
    if (value >= limit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -limit) return std::numeric_limits<std::int64_t>::min();
    double floor = std::floor(value);
    double diff = value - floor;
    double whole = floor;
    // 3.5 has the odd floor 3 and goes up to 4; -2.5 has floor -3, also odd, and gives -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0)) whole = floor + 1;
    return static_cast<std::int64_t>(whole);
}

std::string encode_double(double value) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    std::string out(8, '\0');
    // Shifting the value puts the lowest byte first on any host, matching decode_double.
    for (int i = 0; i < 8; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
    return out;
}

}  // namespace orvex
