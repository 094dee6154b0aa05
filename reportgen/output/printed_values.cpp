#include "reportgen/output/printed_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/numbers/number_format.h"
#include "platform/numbers/picture_shape.h"

namespace orvex::reportgen {

std::string_view value_picture(FieldKind kind) {
    switch (kind) {
    case FieldKind::Money: return picture::money_value;
    case FieldKind::Number: return picture::number;
    case FieldKind::Text: break;
    }
    return {};
}

std::string_view total_picture(FieldKind kind) {
    switch (kind) {
    case FieldKind::Money: return picture::money_total;
    case FieldKind::Number: return picture::number;
    case FieldKind::Text: break;
    }
    return {};
}

namespace {
constexpr std::int64_t max_units = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min_units = std::numeric_limits<std::int64_t>::min();
}  // namespace

std::int64_t printed_units(std::string_view printed) {
    bool negative = printed.find('-') != std::string_view::npos;
    std::int64_t units = 0;
    for (char ch : printed) {
        if (ch < '0' || ch > '9') continue;
        if (__builtin_mul_overflow(units, 10, &units) || __builtin_add_overflow(units, ch - '0', &units))
            return negative ? min_units : max_units;
    }
    return negative ? -units : units;
}

namespace {

using Shape = PictureShape;

constexpr Shape shape_of(std::string_view picture) { return picture_shape(picture); }

// The three pictures of the report are taken apart once.
constexpr Shape money_value_shape = shape_of(picture::money_value);
constexpr Shape money_total_shape = shape_of(picture::money_total);
constexpr Shape number_shape = shape_of(picture::number);

Shape shape_for(std::string_view picture) {
    if (picture == picture::money_value) return money_value_shape;
    if (picture == picture::money_total) return money_total_shape;
    if (picture == picture::number) return number_shape;
    return shape_of(picture);
}

// The longest a shape writes: its positions, or the whole int64 range after "%" with its
// commas and sign.
constexpr size_t longest(const Shape& shape) {
    return shape.prefix.size() + static_cast<size_t>(std::max(shape.positions, 1 + 19 + 6 + 1)) +
           (shape.point ? 1 + static_cast<size_t>(shape.decimals) : 0) + shape.suffix.size();
}
static_assert(longest(money_value_shape) <= max_value_bytes && longest(number_shape) <= max_value_bytes);
static_assert(money_value_shape.decimals == value_decimals(FieldKind::Money) &&
              number_shape.decimals == value_decimals(FieldKind::Number));

// Writes `units` by `shape` at `out` (room for longest(shape) bytes) and returns the end.
char* write_by_shape(char* out, const Shape& shape, std::int64_t units) {
    // The magnitude's digits, last first, without overflow at the int64 minimum.
    bool negative = units < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    auto digit = [&](int k) { return k < count ? digits[k] : '0'; };  // zeros up to the point

    const int whole_digits = std::max(count - shape.decimals, 1);
    const int commas = shape.commas ? (whole_digits - 1) / 3 : 0;
    const int length = whole_digits + commas + (negative ? 1 : 0);
    const bool too_wide = length > shape.positions;
    const size_t size = shape.prefix.size() + (too_wide ? 1 + length : shape.positions) +
                        (shape.point ? 1 + shape.decimals : 0) + shape.suffix.size();

    // Filled from the right: suffix, decimals, point, the whole part with its commas, the
    // sign, then the blanks (or "%") and the prefix.
    char* const end = out + size;
    char* p = end;
    for (size_t k = shape.suffix.size(); k-- > 0;) *--p = shape.suffix[k];
    if (shape.point) {
        for (int k = 0; k < shape.decimals; ++k) *--p = digit(k);
        *--p = '.';
    }
    for (int k = 0; k < whole_digits; ++k) {
        if (shape.commas && k > 0 && k % 3 == 0) *--p = ',';
        *--p = digit(shape.decimals + k);
    }
    if (negative) *--p = '-';
    if (too_wide)
        *--p = '%';
    else
        for (int k = length; k < shape.positions; ++k) *--p = ' ';
    for (size_t k = shape.prefix.size(); k-- > 0;) *--p = shape.prefix[k];
    return end;
}

void append_by_shape(std::string& out, const Shape& shape, std::int64_t units) {
    // The size handed to the writer can be larger than the one asked for (g++ 12 passes the
    // new capacity): the old size says where to write.
    const size_t at = out.size();
    out.resize_and_overwrite(at + longest(shape), [&](char* p, size_t) {
        return static_cast<size_t>(write_by_shape(p + at, shape, units) - p);
    });
}

// A body-line picture with its shape known when compiled: a value that fits with room for a
// sign (nearly every one) is written digit by digit into the picture's fixed width, any other
// the general way.
constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

template <const Shape& S>
char* write_body_value(char* out, std::int64_t units) {
    constexpr int whole_digits_that_fit = [] {
        int d = 1;
        while (d + 1 + (S.commas ? d / 3 : 0) + 1 <= S.positions) ++d;  // d + 1 digits, commas, sign
        return d;
    }();
    constexpr std::uint64_t limit = [] {
        std::uint64_t l = 1;
        for (int k = 0; k < whole_digits_that_fit + S.decimals; ++k) l *= 10;
        return l;
    }();
    constexpr size_t size = S.prefix.size() + static_cast<size_t>(S.positions) +
                            (S.point ? 1 + static_cast<size_t>(S.decimals) : 0) + S.suffix.size();
    static_assert(size <= longest(S));

    bool negative = units < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    if (magnitude >= limit) return write_by_shape(out, S, units);
    std::memcpy(out, S.prefix.data(), S.prefix.size());
    std::memset(out + S.prefix.size(), ' ', static_cast<size_t>(S.positions));
    char* p = out + size - S.suffix.size();
    std::memcpy(p, S.suffix.data(), S.suffix.size());
    // Digits by 32-bit division where the value allows (a shorter chain than 64-bit), two at
    // a time from a table of pairs, a group of three between commas.
    auto pair = [&](auto two) {
        p -= 2;
        std::memcpy(p, digit_pairs + 2 * two, 2);
    };
    auto digits = [&](auto m) {
        if constexpr (S.point) {
            int k = 0;
            for (; k + 2 <= S.decimals; k += 2, m /= 100) pair(m % 100);
            for (; k < S.decimals; ++k, m /= 10) *--p = static_cast<char>('0' + m % 10);
            *--p = '.';
        }
        if constexpr (S.commas) {
            for (; m >= 1000; m /= 1000) {
                const auto group = m % 1000;
                pair(group % 100);
                *--p = static_cast<char>('0' + group / 100);
                *--p = ',';
            }
        } else {
            for (; m >= 100; m /= 100) pair(m % 100);
        }
        if (m >= 100) {  // the first group of three
            pair(m % 100);
            m /= 100;
        }
        if (m >= 10)
            pair(m);
        else
            *--p = static_cast<char>('0' + m);
    };
    if (magnitude <= std::numeric_limits<std::uint32_t>::max())
        digits(static_cast<std::uint32_t>(magnitude));
    else
        digits(magnitude);
    if (negative) *--p = '-';
    return out + size;
}

}  // namespace

void append_units(std::string& out, std::string_view picture, std::int64_t units) {
    append_by_shape(out, shape_for(picture), units);
}

std::string format_units(std::string_view picture, std::int64_t units) {
    std::string out;
    append_units(out, picture, units);
    return out;
}

std::string format_digits(std::string_view picture, bool negative, std::string_view digits) {
    const Shape shape = shape_for(picture);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    if (digits.empty() || digits == "0") negative = false;
    const int count = static_cast<int>(digits.size());
    auto digit = [&](int k) { return k < count ? digits[static_cast<size_t>(count - 1 - k)] : '0'; };

    // As write_by_shape lays out an int64, from the right.
    const int whole_digits = std::max(count - shape.decimals, 1);
    const int commas = shape.commas ? (whole_digits - 1) / 3 : 0;
    const int length = whole_digits + commas + (negative ? 1 : 0);
    const bool too_wide = length > shape.positions;
    std::string out;
    for (size_t k = shape.suffix.size(); k-- > 0;) out += shape.suffix[k];
    if (shape.point) {
        for (int k = 0; k < shape.decimals; ++k) out += digit(k);
        out += '.';
    }
    for (int k = 0; k < whole_digits; ++k) {
        if (shape.commas && k > 0 && k % 3 == 0) out += ',';
        out += digit(shape.decimals + k);
    }
    if (negative) out += '-';
    if (too_wide)
        out += '%';
    else
        out.append(static_cast<size_t>(shape.positions - length), ' ');
    for (size_t k = shape.prefix.size(); k-- > 0;) out += shape.prefix[k];
    std::reverse(out.begin(), out.end());
    return out;
}

// The rounding of the value's shortest decimal form, digit by digit.
std::int64_t decimal_rounding(double magnitude, int decimals) {
    char text[64];
    auto end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed).ptr;
    std::int64_t units = 0;
    const char* p = text;
    for (; p < end && *p != '.'; ++p) units = units * 10 + (*p - '0');
    if (p < end) ++p;  // the point
    for (int k = 0; k < decimals; ++k) units = units * 10 + (p < end ? *p++ - '0' : 0);
    if (p < end && *p >= '5') ++units;
    return units;
}

std::int64_t append_value(std::string& out, std::string_view picture, double value) {
    const Shape shape = shape_for(picture);
    if (auto units = rounded_units(value, shape.decimals)) {
        append_by_shape(out, shape, *units);
        return *units;
    }
    std::string text = format_picture(picture, value);
    out += text;
    return printed_units(text);
}

char* write_value_units(char* out, FieldKind kind, std::int64_t units) {
    return kind == FieldKind::Money ? write_body_value<money_value_shape>(out, units)
                                    : write_body_value<number_shape>(out, units);
}

std::int64_t append_value(std::string& out, FieldKind kind, double value) {
    if (auto units = rounded_units(value, value_decimals(kind))) {
        const size_t at = out.size();
        out.resize_and_overwrite(at + max_value_bytes, [&](char* p, size_t) {
            return static_cast<size_t>(write_value_units(p + at, kind, *units) - p);
        });
        return *units;
    }
    return append_value(out, value_picture(kind), value);
}

void ColumnTotals::add_beyond(int pick, std::int64_t value) {
    std::int64_t& total = units[static_cast<size_t>(pick)];
    // Past the int64 range the units so far move to the decimal sum, exactly.
    auto& beyond = beyond_[static_cast<size_t>(pick)];
    if (!beyond) beyond.emplace();
    beyond->add(static_cast<std::int64_t>(static_cast<std::uint64_t>(total) - static_cast<std::uint64_t>(value)));
    total = value;
}

void ColumnTotals::add_printed(int pick, std::string_view printed) {
    if (pick < 1 || pick > 21) return;
    auto& beyond = beyond_[static_cast<size_t>(pick)];
    if (!beyond) beyond.emplace();
    beyond->add(printed.find('-') != std::string_view::npos, printed);
}

std::string ColumnTotals::format(int pick, std::string_view picture) const {
    if (pick < 1 || pick > 21) return format_units(picture, 0);
    const auto& beyond = beyond_[static_cast<size_t>(pick)];
    if (!beyond) return format_units(picture, units[static_cast<size_t>(pick)]);
    DecimalSum sum = *beyond;
    sum.add(units[static_cast<size_t>(pick)]);
    auto value = sum.value();
    return format_digits(picture, value.negative, value.digits);
}

}  // namespace orvex::reportgen
