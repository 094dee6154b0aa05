#pragma once
// Money and number values as the printed report shows them, and the column totals kept
// exactly: a total is the sum of the values as printed (cents for money, whole units for
// numbers), so the total line always agrees with the body lines above it.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "reportgen/output/decimal_sum.h"
#include "reportgen/records/record_fields.h"

namespace orvex::reportgen {

namespace picture {
inline constexpr std::string_view money_value = "$###,####.##";
inline constexpr std::string_view money_total = "$##,#####.##";
inline constexpr std::string_view number = "############";
}  // namespace picture

// The picture a body line uses for a field of this kind (empty for text).
std::string_view value_picture(FieldKind kind);
std::string_view total_picture(FieldKind kind);

// The value of a formatted picture in its smallest shown unit: "$   1,234.50" is 123450.
// Held at the int64 ends for values no card file holds.
std::int64_t printed_units(std::string_view printed);

// A whole number of the picture's smallest unit written by the picture, the same layout as
// write number by picture (right-aligned, commas, "%" before a value too wide), exact at any
// size.
std::string format_units(std::string_view picture, std::int64_t units);
void append_units(std::string& out, std::string_view picture, std::int64_t units);
// The same for a number of units of any size, given as its decimal digits.
std::string format_digits(std::string_view picture, bool negative, std::string_view digits);

// `value` rounded as write number by picture rounds it (half away from zero, at `decimals`
// of its shortest decimal form), in units of the last decimal: 2.675 with 2 decimals is 268.
// Empty for values too large to count in int64 units (and those print by the picture itself).
// Inline: a report rounds every money and number value of every record.
inline std::optional<std::int64_t> rounded_units(double value, int decimals);

// The rounding of the shortest decimal form itself, for values next to a half (rounded_units).
std::int64_t decimal_rounding(double magnitude, int decimals);

// One value written by its picture onto `out`; returns the value as printed, in units.
std::int64_t append_value(std::string& out, std::string_view picture, double value);
// The same by the body-line picture of a money or number field.
std::int64_t append_value(std::string& out, FieldKind kind, double value);

// The same in two steps, for a caller that writes a whole line in place: the decimals of the
// body-line picture of a money or number field (for rounded_units), and its units written at
// `out`, which has room for max_value_bytes; returns the end of what was written.
inline constexpr size_t max_value_bytes = 40;
constexpr int value_decimals(FieldKind kind) { return kind == FieldKind::Money ? 2 : 0; }
char* write_value_units(char* out, FieldKind kind, std::int64_t units);

// Exact at any size: a total is the int64 units while they fit, plus a decimal sum of any
// length for what went beyond them, so it never prints a wrong figure; one too wide for its
// picture is written whole after "%".
struct ColumnTotals {
    std::array<std::int64_t, 22> units{};  // per pick 1..21, the part in int64
    // Inline: every money and number value of every record is added.
    void add(int pick, std::int64_t value) {
        if (pick < 1 || pick > 21) return;
        if (!__builtin_add_overflow(units[static_cast<size_t>(pick)], value, &units[static_cast<size_t>(pick)]))
            [[likely]]
            return;
        add_beyond(pick, value);
    }
    // A value as its picture printed it, for one whose units no int64 holds.
    void add_printed(int pick, std::string_view printed);
    // The total of a pick written by a picture.
    std::string format(int pick, std::string_view picture) const;

private:
    // The sum went past the int64 range: units[pick] holds it wrapped.
    void add_beyond(int pick, std::int64_t value);
    std::array<std::optional<DecimalSum>, 22> beyond_;
};

inline std::optional<std::int64_t> rounded_units(double value, int decimals) {
    if (!std::isfinite(value)) return 0;  // the picture writes such a value as 0
    double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || decimals < 0 || decimals > 3) return std::nullopt;
    // Rounding the binary value and rounding its shortest decimal form agree except next to a
    // half: there the decimal digits decide (2.675 is 2.68 as the user typed it, though the
    // double lies just below).
    constexpr double scale[] = {1, 10, 100, 1000};
    double scaled = magnitude * scale[decimals];
    std::int64_t units;
    if (scaled < 0x1p50) {
        auto whole = static_cast<std::int64_t>(scaled);  // truncation is the floor here
        double rest = scaled - static_cast<double>(whole);
        // Up or down without a branch: which way goes with the data, nearness to a half not.
        units = whole + (rest > 0.5 ? 1 : 0);
        if (std::fabs(rest - 0.5) <= 0x1p-30 * static_cast<double>(whole + 1)) [[unlikely]]
            units = decimal_rounding(magnitude, decimals);
    } else {
        units = decimal_rounding(magnitude, decimals);
    }
    return value < 0 ? -units : units;
}

}  // namespace orvex::reportgen
