/*
 * Turns the text of one cell into a stored date, number or code page 437 text, or into a message
 * that quotes the refused value. Dates and numbers are trimmed first and an empty cell is answered
 * at once; text loses only its trailing blanks. A date is cut into month, day and year by its
 * form, then checked as digits and against the calendar. A number is stripped of its signs, dollar
 * and commas, parsed, and then held to the digits and size a double keeps exactly.
 */
#include "orvexdb/cell_values.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

namespace orvex::orvexdb {

std::string trimmed(std::string_view s) {
    auto begin = s.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return "";
    // Always finds a character, because the search above found one.
    auto end = s.find_last_not_of(" \t");
    return std::string(s.substr(begin, end - begin + 1));
}

namespace {

// Empty text is refused too, which catches a missing part such as the month in "/5/26".
bool all_digits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Expects digits only, so all_digits comes first; with the two to four digits of a date part the
// int cannot overflow.
int digits_value(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

// The calendar's own rules, leap years included (month 1-12).
unsigned days_in_month(int month, int year) {
    using namespace std::chrono;
    return static_cast<unsigned>(
        year_month_day_last(std::chrono::year(year), month_day_last(std::chrono::month(static_cast<unsigned>(month))))
            .day());
}

constexpr const char* month_names[] = {"January",
                                       "February",
                                       "March",
                                       "April",
                                       "May",
                                       "June",
                                       "July",
                                       "August",
                                       "September",
                                       "October",
                                       "November",
                                       "December"};

// Digits before the point with thousands separators: 1-3 digits, then groups of exactly three.
bool grouped_digits(std::string_view s) {
    // Expects at least one comma. "1,234,567" gives "1", then the groups "234" and "567"; "1,23"
    // and "1,234," fail on the size of the last group.
    auto first = s.find(',');
    if (first == 0 || first > 3 || !all_digits(s.substr(0, first))) return false;
    for (auto at = first; at != std::string_view::npos;) {
        auto next = s.find(',', at + 1);
        auto group = s.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
        if (group.size() != 3 || !all_digits(group)) return false;
        at = next;
    }
    return true;
}

}  // namespace

namespace {

// The parts of a date as written: month, day and year as the digits stand, or nothing when the
// text has none of the accepted forms.
struct DateParts {
    // Views into the text given to date_parts, so that text must outlive them.
    std::string_view mm, dd, yyyy;
    bool written_by_spreadsheet = false;  // slash or dotted: month first or day first, short years
};

std::optional<DateParts> date_parts(std::string_view v, DateOrder order) {
    // The size is tested first, so the fixed positions exist. In both dashed forms the place of
    // the month is fixed and the order argument plays no part.
    if (v.size() == 10 && v[2] == '-' && v[5] == '-') return DateParts{v.substr(0, 2), v.substr(3, 2), v.substr(6, 4)};
    if (v.size() == 10 && v[4] == '-' && v[7] == '-') return DateParts{v.substr(5, 2), v.substr(8, 2), v.substr(0, 4)};
    auto first = v.find_first_of("/.");
    if (first == std::string_view::npos) return std::nullopt;
    // The second separator must be the same character as the first: "1/5.26" is no date.
    auto second = v.find(v[first], first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto a = v.substr(0, first), b = v.substr(first + 1, second - first - 1), c = v.substr(second + 1);
    // Only lengths are checked here; whether the parts are digits is left to date_created_value.
    if (a.size() > 2 || b.size() > 2 || (c.size() != 2 && c.size() != 4)) return std::nullopt;
    // With DayFirst, "31/12/2026" arrives as a = 31, b = 12 and leaves with the month in a.
    if (order == DateOrder::DayFirst) std::swap(a, b);
    return DateParts{a, b, c, true};
}

}  // namespace

Outcome<std::string> date_created_value(std::string_view cell, DateOrder order) {
    auto t = trimmed(cell);
    if (t.empty()) return t;
    auto refuse = [&](const std::string& why) { return fail("Date Created \"" + t + "\" " + why); };
    // Tested before the date forms, so that the user reads this reason and not the general one.
    if (t.starts_with("**")) return refuse("begins with **, which marks a deleted record; use the Deleted column");
    auto parts = date_parts(t, order);
    if (!parts || !all_digits(parts->mm) || !all_digits(parts->dd) || !all_digits(parts->yyyy))
        return refuse("is not a date of the form " +
                      std::string(order == DateOrder::DayFirst ? day_first_forms : date_forms));
    int month = digits_value(parts->mm), day = digits_value(parts->dd), year = digits_value(parts->yyyy);
    // The written length decides, not the value: "26" is 26 < 50, so 2026, "75" is 1975 and "50"
    // is 1950, while "0026" stays year 26. Two digits therefore never give year 0.
    if (parts->yyyy.size() == 2) year += year < two_digit_years_from % 100 ? 2000 : 1900;
    const auto yyyy = std::to_string(year);
    if (year == 0) return refuse("is not a date: there is no year 0");
    // Must come before the calendar check, whose message uses month - 1 as an index into
    // month_names and needs a real month for days_in_month.
    if (month < 1 || month > 12) return refuse("is not a date: there is no month " + std::string(parts->mm));
    using namespace std::chrono;
    // Refuses days the month lacks, day 0 included: 02-30-2025 is answered with "February 2025 has
    // 28 days".
    if (!year_month_day(std::chrono::year(year),
                        std::chrono::month(static_cast<unsigned>(month)),
                        std::chrono::day(static_cast<unsigned>(day)))
             .ok())
        return refuse("is not a date: " + std::string(month_names[month - 1]) + " " + yyyy + " has " +
                      std::to_string(days_in_month(month, year)) + " days");
    auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    // Fills the year to four digits, so that year 26 becomes "0026" and the result has ten
    // characters.
    return two(month) + "-" + two(day) + "-" + std::string(4 - std::min<std::size_t>(4, yyyy.size()), '0') + yyyy;
}

Outcome<double> number_value(std::string_view cell, folderstore::FieldKind kind) {
    auto t = trimmed(cell);
    if (t.empty()) return 0.0;
    auto refuse = [&] { return fail("\"" + t + "\" is not a number"); };
    std::string_view v = t;
    bool negative = false;
    // Parentheses are the sign here, so one inside them is not taken off: "(-5)" is refused by the
    // first-character test below.
    if (v.size() >= 2 && v.front() == '(' && v.back() == ')') {
        negative = true;
        v = v.substr(1, v.size() - 2);
        if (v.starts_with('$')) v.remove_prefix(1);
    } else {
        auto sign = [&] {
            if (v.starts_with('-') || v.starts_with('+')) {
                negative = v.front() == '-';
                v.remove_prefix(1);
                return true;
            }
            return false;
        };
        bool signed_before = sign();
        if (v.starts_with('$')) {
            v.remove_prefix(1);
            // A sign may stand on one side of the dollar only: "-$5" and "$-5" pass, "-$-5" keeps
            // its second minus and is refused.
            if (!signed_before) sign();
        }
    }
    // What is left starts with a digit or the point: no second sign, no "inf" or "nan".
    if (v.empty() || (v.front() != '.' && (v.front() < '0' || v.front() > '9'))) return refuse();
    // Commas are accepted only in this part, before the point or exponent. With neither present,
    // min gives npos and the part is the whole text.
    auto integer = v.substr(0, std::min(v.find('.'), v.find_first_of("eE")));
    std::string plain;
    if (integer.find(',') != std::string_view::npos) {
        if (!grouped_digits(integer)) return refuse();
        for (char c : integer)
            if (c != ',') plain += c;
    } else {
        plain = integer;
    }
    plain += v.substr(integer.size());
    double value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // The parse must use up the whole text, so "12abc" fails, as does a value out of a double's
    // range such as 1e999.
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return refuse();
    // What the programs print and total to the last unit: a double keeps 15 significant
    // digits, which for money are its dollars and cents.
    auto mantissa = std::string_view(plain).substr(0, plain.find_first_of("eE"));
    // Zeros before the first and after the last nonzero digit do not count: "0.00120" has 2
    // significant digits, "100.5" has 4. A zero value has none.
    auto first = mantissa.find_first_of("123456789"), last = mantissa.find_last_of("123456789");
    std::size_t significant = 0;
    if (first != std::string_view::npos)
        for (auto i = first; i <= last; ++i) significant += mantissa[i] != '.';
    if (significant > exact_digits)
        return fail("\"" + t + "\" has " + std::to_string(significant) + " significant digits, more than the " +
                    std::to_string(exact_digits) + " a stored value keeps,");
    const bool money = kind == folderstore::FieldKind::Money;
    // The sign is already off, so one comparison serves both directions. Below 10^13, 13 digits
    // before the point and 2 after it make the 15.
    if (value >= (money ? 1e13 : 1e15))
        return fail("\"" + t + "\" is larger than " + (money ? "9,999,999,999,999.99" : "999,999,999,999,999") +
                    ", the largest value printed and totalled exactly,");
    return negative ? -value : value;
}

Outcome<bool> text_value(std::string_view cell, Transliteration mode, std::string& out) {
    out.clear();
    // Appends, which is why `out` is cleared first.
    const bool transliterated = TRY(append_cp437(out, cell, mode));
    auto end = out.find_last_not_of(' ');
    // Text of nothing but blanks finds no last character and becomes empty. Only blanks are cut; a
    // trailing tab stays.
    out.resize(end == std::string::npos ? 0 : end + 1);
    return transliterated;
}

Outcome<Cp437Text> text_value(std::string_view cell, Transliteration mode) {
    Cp437Text text;
    text.transliterated = TRY(text_value(cell, mode, text.bytes));
    return text;
}

}  // namespace orvex::orvexdb
