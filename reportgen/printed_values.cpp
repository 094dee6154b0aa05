/*
 * Turns printed numbers into whole int64 units, sums them for each pick and formats the sums for
 * print. A unit is one step of the last printed decimal place, so totals are exact integer sums,
 * and the picture alone decides where the point goes. Values beyond int64 stop at its limits
 * instead of wrapping.
 */
#include "reportgen/printed_values.h"

#include <limits>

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
        // The point is skipped like a comma or a space: "-1,234.50" gives -123450.
        if (ch < '0' || ch > '9') continue;
        if (__builtin_mul_overflow(units, 10, &units) || __builtin_add_overflow(units, ch - '0', &units))
            return negative ? min_units : max_units;
    }
    return negative ? -units : units;
}

std::string format_units(std::string_view picture, std::int64_t units) {
    size_t i = 0;
    while (i < picture.size() && picture[i] != '#' && picture[i] != ',' && picture[i] != '.') ++i;
    std::string out(picture.substr(0, i));
    int positions = 0;
    bool commas = false;
    // Commas count as positions, because the separators inserted below take up room: "###,###" is
    // 7 wide.
    for (; i < picture.size() && (picture[i] == '#' || picture[i] == ','); ++i) {
        ++positions;
        commas = commas || picture[i] == ',';
    }
    int decimals = 0;
    bool point = i < picture.size() && picture[i] == '.';
    if (point)
        for (++i; i < picture.size() && picture[i] == '#'; ++i) ++decimals;
    std::string_view suffix = picture.substr(i);

    bool negative = units < 0;
    // The magnitude as digits, without overflow at the int64 minimum.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string digits = std::to_string(magnitude);
    // One digit must remain before the point: 5 units with 2 decimals become "005", split into "0"
    // and "05".
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string frac = digits.substr(digits.size() - decimals);
    if (commas)
        for (int k = static_cast<int>(whole.size()) - 3; k > 0; k -= 3) whole.insert(k, ",");
    std::string body = (negative ? "-" : "") + whole;
    // The sign counts towards the width. A number that is too wide keeps its digits behind a %, so
    // the line grows.
    if (static_cast<int>(body.size()) > positions) {
        out += '%';
        out += body;
    } else {
        out.append(positions - body.size(), ' ');
        out += body;
    }
    if (point) {
        out += '.';
        out += frac;
    }
    out += suffix;
    return out;
}

void ColumnTotals::add(int pick, std::int64_t value) {
    if (pick < 1 || pick > 21) return;
    std::int64_t& total = units[pick];
    // The builtin leaves the wrapped sum in total, so it must be replaced. Overflow needs two
    // parts of the same sign, so the sign of value picks the limit.
    if (__builtin_add_overflow(total, value, &total)) total = value < 0 ? min_units : max_units;
}

}  // namespace orvex::reportgen
