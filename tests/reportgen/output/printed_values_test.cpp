// Money and number values as printed, and the exact column totals.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <vector>

#include "folderstore/folder_layout.h"
#include "platform/numbers/dos_numbers.h"
#include "platform/numbers/number_format.h"
#include "reportgen/output/body_line.h"
#include "reportgen/output/printed_values.h"

namespace orvex::reportgen {
namespace {

// Holds the fast ways of writing amounts to the text that format_picture gives, and the column
// totals to the amounts as printed. Amounts travel as units, which are cents for the money
// pictures and whole numbers for picture::number. append_value writes a value and returns its
// units, and printed_units reads the units back from printed text. BodyLine sends the units of its
// numeric picks on to ColumnTotals, whose sums must stay exact past the int64 range, as
// DecimalSum's do at any size.
TEST(PrintedValues, UnitsFormatLikeThePictureOfTheSameValue) {
    struct Case {
        std::string_view picture;
        std::int64_t units;
        double value;
    };
    const Case cases[] = {
        {picture::money_total, 123450, 1234.5},
        {picture::money_total, 0, 0},
        {picture::money_total, 5, 0.05},
        {picture::money_total, -5, -0.05},
        {picture::money_total, 99999999, 999999.99},   // the widest that fits
        {picture::money_total, 100000000, 1000000.0},  // "%" and the whole value
        {picture::money_total, -12345678, -123456.78},
        {picture::money_value, 52428801, 524288.01},
        {picture::number, 42, 42},
        {picture::number, -7, -7},
        {picture::number, 1234567890123LL, 1234567890123.0},  // 13 digits: "%"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_units(c.picture, c.units), format_picture(c.picture, c.value)) << c.picture << " " << c.units;
    }
    // Beyond what a double holds exactly, the units still print exactly.
    EXPECT_EQ(format_units(picture::money_total, 123456789012345678LL), "$%1,234,567,890,123,456.78");
}

// format_picture is the reference here: append_value must give the same characters, and the units
// it returns must equal what printed_units reads from that text. If the two parted, a column total
// would no longer match the column above it.
TEST(PrintedValues, FastValuesMatchThePictureEverywhere) {
    // Halves typed as decimals (the double lies on either side), random values of every size,
    // and the edges of the fast path.
    std::vector<double> values = {0,
                                  -0.0,
                                  0.005,
                                  -0.005,
                                  0.015,
                                  2.675,
                                  1.005,
                                  1234.565,
                                  0.5,
                                  1.5,
                                  2.5,
                                  -2.5,
                                  999999.995,
                                  9999999.995,
                                  1e15,
                                  -1e15,
                                  1e16 + 0.5,
                                  1e300,
                                  -1e-300,
                                  1.0 / 3,
                                  0x1p50 / 100,
                                  0x1p50,
                                  0x1p53,
                                  // where a value stops fitting its picture, either sign
                                  99999.99,
                                  100000.0,
                                  999999.99,
                                  1e6,
                                  -99999.99,
                                  -100000.0,
                                  -999999.99,
                                  99999999999.0,
                                  1e11,
                                  999999999999.0,
                                  1e12,
                                  -99999999999.0,
                                  -1e11,
                                  -999999999999.0};
    for (int cents = 0; cents < 20000; cents += 7) {
        char text[32];
        // The text has four decimals and ends in 5: 7 gives "2.0075" and 1001 gives "333.0015".
        // Going through strtod yields the double that a typed decimal would have.
        std::snprintf(text, sizeof text, "%d.%03d5", cents / 3, cents % 1000);
        values.push_back(std::strtod(text, nullptr));
        values.push_back(-std::strtod(text, nullptr));
    }
    std::uint64_t seed = 88172645463325252ULL;
    for (int i = 0; i < 20000; ++i) {
        // A xorshift generator with a fixed seed gives the same values on every run, so a failure
        // can be repeated. The seed must not be zero, because these steps would then give zero for
        // ever.
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        // The upper 53 bits become a fraction from 0 up to but not including 1, scaled by a power
        // of ten from -3 to 15, so the magnitudes stay below 1e15. The lowest bit, which the
        // fraction does not use, picks the sign.
        double magnitude = std::ldexp(static_cast<double>(seed >> 11), -53) *
                           std::pow(10.0, static_cast<int>(seed % 19) - 3);
        values.push_back(seed & 1 ? -magnitude : magnitude);
    }
    for (double v : values) {
        for (std::string_view pic : {picture::money_value, picture::money_total, picture::number}) {
            std::string fast;
            std::int64_t units = append_value(fast, pic, v);
            std::string slow = format_picture(pic, v);
            ASSERT_EQ(fast, slow) << pic << " " << std::setprecision(17) << v;
            EXPECT_EQ(units, printed_units(slow)) << pic << " " << std::setprecision(17) << v;
        }
        // The body line's own writers for its two pictures.
        for (FieldKind kind : {FieldKind::Money, FieldKind::Number}) {
            // The bar shows that the writer adds to the end of the line and leaves what is already
            // there, as a body line with several columns needs.
            std::string fast = "|";
            std::int64_t units = append_value(fast, kind, v);
            std::string slow = "|" + format_picture(value_picture(kind), v);
            ASSERT_EQ(fast, slow) << value_picture(kind) << " " << std::setprecision(17) << v;
            EXPECT_EQ(units, printed_units(slow)) << value_picture(kind) << " " << std::setprecision(17) << v;
        }
    }
}

// Dollar sign, percent sign, commas, blanks and the point are passed over while the minus sign
// counts, so the result is in cents if the text shows cents and in whole units if not.
TEST(PrintedValues, UnitsOfAPrintedValue) {
    EXPECT_EQ(printed_units("$   1,234.50"), 123450);
    EXPECT_EQ(printed_units("$%1,000,000.00"), 100000000);
    EXPECT_EQ(printed_units("$      -0.05"), -5);
    EXPECT_EQ(printed_units("          42"), 42);
    EXPECT_EQ(printed_units(format_picture(picture::money_value, 1e300)), INT64_MAX);  // held, no wrap
}

TEST(PrintedValues, TotalsAreTheSumOfThePrintedValues) {
    ReportDesign design;
    // Picks are counted from 1, so slot 0 is only a filler in picks and print_spacing, and field
    // number 0 marks an empty pick.
    design.picks = {0, 1, 2, 3};
    design.print_spacing = {0, 1, 2, 1};
    FieldKinds kinds{};
    kinds[2] = FieldKind::Money;
    kinds[3] = FieldKind::Number;
    ColumnTotals totals;
    std::string line;
    // 0.105 prints as 0.11 and 2.5 as 3: the totals add what the page shows.
    for (double v : {0.105, 0.105, 524288.01}) {
        std::string paid = encode_double(v), qty = encode_double(2.5);
        RecordFields r;
        r.text[1] = "Ann";
        r.text[2] = paid;
        r.text[3] = qty;
        // append adds to the string it is given, so without this the line would hold all three
        // records. The totals are deliberately not reset and run on.
        line.clear();
        ASSERT_TRUE(BodyLine(design, kinds).append(line, r, totals));
    }
    EXPECT_EQ(line, "Ann $ 524,288.01             3 ");
    // 11 + 11 + 52428801 cents. Adding the stored values first would give 524,288.22, one cent
    // less than the printed column adds up to; likewise the number column totals 3 + 3 + 3 = 9,
    // not 7.5 rounded.
    EXPECT_EQ(totals.units[2], 52428823);
    EXPECT_EQ(format_units(picture::money_total, totals.units[2]), "$ 524,288.23");
    EXPECT_EQ(totals.units[3], 9);
}

TEST(PrintedValues, TotalsStayExactBeyondTheInt64Range) {
    ReportDesign design;
    design.picks = {0, 1};
    design.print_spacing = {0, 1};
    FieldKinds kinds{};
    kinds[1] = FieldKind::Money;
    // Each call starts with fresh totals and sends its values through a real body line, so a case
    // covers the whole path from stored bytes to the formatted total.
    auto total_of = [&](std::initializer_list<double> values) {
        ColumnTotals totals;
        for (double v : values) {
            std::string paid = encode_double(v), line;
            RecordFields r;
            r.text[1] = paid;
            EXPECT_TRUE(BodyLine(design, kinds).append(line, r, totals));
        }
        return totals.format(1, picture::money_total);
    };
    struct Case {
        std::initializer_list<double> values;
        std::string_view total;
    };
    // 1e18 dollars are 1e20 cents, too many for an int64 even as a single value. 9e16 dollars are
    // 9e18 cents, which still fit, so in the last case only the sum leaves the range. With
    // doubles, the 1.0 beside 1e300 would vanish.
    const Case cases[] = {
        // Opposite values beyond int64 cents cancel exactly (they totalled "$ -0.01").
        {{1e18, -1e18}, "$       0.00"},
        {{1e18, -1e18, 12.34}, "$      12.34"},
        {{1e18, 1e18}, "$%2,000,000,000,000,000,000.00"},
        {{-1e18, 0.01}, "$%-999,999,999,999,999,999.99"},
        // A value of hundreds of digits and a small one: every digit counts.
        {{1e300, 1.0, -1e300}, "$       1.00"},
        {{9e16, 9e16, 9e16}, "$%270,000,000,000,000,000.00"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (double v : c.values) shown += std::to_string(v) + " ";
        EXPECT_EQ(total_of(c.values), c.total) << shown;
    }

    // Whole units that leave the int64 range on the way.
    ColumnTotals totals;
    totals.add(2, INT64_MAX);
    totals.add(2, INT64_MAX);
    // Twice INT64_MAX plus 2 is exactly 2 to the 64th, and adding INT64_MIN twice takes it back to
    // zero, so the sum must survive leaving the range and returning to it.
    totals.add(2, 2);
    EXPECT_EQ(totals.format(2, picture::number), "%18446744073709551616");
    totals.add(2, INT64_MIN);
    totals.add(2, INT64_MIN);
    EXPECT_EQ(totals.format(2, picture::number), "           0");
}

TEST(PrintedValues, DigitsOfAnySizeAreWrittenAsUnitsAre) {
    for (std::string_view pic : {picture::money_total, picture::money_value, picture::number})
        for (std::int64_t units :
             std::initializer_list<std::int64_t>{0, 5, -5, 123450, -99999999, 123456789012, INT64_MAX, INT64_MIN + 1}) {
            // Negating in unsigned arithmetic gives the magnitude without signed overflow,
            // whatever the negative value.
            std::uint64_t m = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
            EXPECT_EQ(format_digits(pic, units < 0, std::to_string(m)), format_units(pic, units))
                << pic << " " << units;
        }
    EXPECT_EQ(format_digits(picture::number, true, "000"), "           0");  // no minus zero
}

TEST(DecimalSum, AddsAndSubtractsAtAnySize) {
    DecimalSum sum;
    EXPECT_EQ(sum.value().digits, "0");
    sum.add(false, "999999999999999999999999999");
    sum.add(false, "1");
    EXPECT_EQ(sum.value().digits, "1000000000000000000000000000");
    // The sum now passes through zero: 10^27 less 10^27 + 1 leaves -1, so the sign must flip and
    // the leading zeros must go. The whole number 2 added next turns it positive again.
    sum.add(true, "1000000000000000000000000001");
    EXPECT_TRUE(sum.value().negative);
    EXPECT_EQ(sum.value().digits, "1");
    sum.add(2);
    EXPECT_FALSE(sum.value().negative);
    EXPECT_EQ(sum.value().digits, "1");
    sum.add(true, "$%1,000,000,000.01");  // the picture's own characters are no digits
    EXPECT_EQ(sum.value().digits, "100000000000");
    EXPECT_TRUE(sum.value().negative);
}

TEST(PrintedValues, BodyLineEndsAtTheFirstEmptyPickAndRefusesANarrowNumber) {
    ReportDesign design;
    // Slot 3 holds a pick behind the empty slot 2. It must not print, so the line ends with "Ann"
    // and its spacing of 3.
    design.picks = {0, 1, 0, 1};
    design.print_spacing = {0, 3, 1, 1};
    FieldKinds kinds{};
    RecordFields r;
    r.text[1] = "Ann";
    ColumnTotals totals;
    std::string line;
    ASSERT_TRUE(BodyLine(design, kinds).append(line, r, totals));
    EXPECT_EQ(line, "Ann   ");

    // The same three bytes are now read as a money field, too short for a stored double, so append
    // must return the error instead of printing a value.
    kinds[1] = FieldKind::Money;
    line.clear();
    EXPECT_EQ(BodyLine(design, kinds).append(line, r, totals), fail(DosError::IllegalFunctionCall));
}

}  // namespace
}  // namespace orvex::reportgen
