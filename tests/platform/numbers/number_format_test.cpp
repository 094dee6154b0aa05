/*
 * Checks the text made from numbers in two ways: filled into a picture of # positions, and
 * free-form with a sign position in front and a blank behind. Each test walks a table and compares
 * whole strings, so padding, sign position and width count as much as the digits. The tests share
 * no state, and a failing row does not stop the rows after it.
 */
#include "platform/numbers/number_format.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// One row of the table; covers is only printed when the row fails.
struct PictureCase {
    const char* picture;
    double value;
    const char* expected;
    const char* covers;
};

TEST(FormatPicture, TableOfCases) {
    // In $###,####.## eleven positions follow the dollar sign, with comma, point and minus
    // counted. -999,999.99 fills all eleven; 1,000,000.00 needs twelve, so % goes in and the text
    // grows longer than the picture.
    const PictureCase cases[] = {
        {"$###,####.##", 1234.5, "$   1,234.50", "money value: commas, two decimals"},
        {"############", 42, "          42", "number picture right-aligned"},
        {"$###,####.##", 0, "$       0.00", "zero keeps one digit before the point"},
        {"$###,####.##", 999999.99, "$ 999,999.99", "six digits still fit"},
        {"$###,####.##", 1000000, "$%1,000,000.00", "a million goes whole after %"},
        {"$###,####.##", -1000000, "$%-1,000,000.00", "minus a million with its sign"},
        {"$###,####.##", -1234.5, "$  -1,234.50", "minus sign takes a position"},
        {"$###,####.##", -999999.99, "$-999,999.99", "sign and six digits just fit"},
        {"$###,####.##", 0.005, "$       0.01", "rounds half up at the shown decimals"},
        {"$###,####.##", 1.005, "$       1.01", "rounds the decimal form, not the binary"},
        {"$###,####.##", 2.675, "$       2.68", "rounds the decimal form, not the binary"},
        {"$###,####.##", 0.004, "$       0.00", "below half rounds down"},
        {"$###,####.##", -0.001, "$       0.00", "a value rounding to zero has no sign"},
        {"$##,#####.##", 1234567.0, "$%1,234,567.00", "total picture overflows the same way"},
        {"$##,#####.##", 167772.17, "$ 167,772.17", "cents exact above single precision"},
        {"############", 123456789012.0, "123456789012", "exactly twelve digits fit"},
        {"############", 1234567890123.0, "%1234567890123", "thirteen digits overflow"},
        {"############", -42, "         -42", "negative number"},
        {"############", 2.5, "           3", "whole-number picture rounds half up"},
        {"##.##", 0.5, " 0.50", "short picture"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_picture(c.picture, c.value), c.expected)
            << c.covers << ": " << c.value << " in \"" << c.picture << "\"";
    }
}

TEST(FormatNumber, LeadingAndTrailingBlank) {
    struct Case {
        double value;
        const char* expected;
    };
    // A double shows up to seven digits: 1234567 stays plain, 12345678 is rounded to 1.234568E+07.
    const Case cases[] = {
        {1, " 1 "},
        {-1, "-1 "},
        {0, " 0 "},
        {10, " 10 "},
        {2.5, " 2.5 "},
        {0.5, " .5 "},
        {-0.5, "-.5 "},
        {1234567, " 1234567 "},
        {12345678, " 1.234568E+07 "},
        {1e7, " 1E+07 "},
        {0.1, " .1 "},
    };
    for (const auto& c : cases) EXPECT_EQ(format_number(c.value), c.expected) << c.value;
    // The integer overload has no such limit: nine digits come out without an exponent.
    EXPECT_EQ(format_number(std::int64_t{123456789}), " 123456789 ");
    EXPECT_EQ(format_number(std::int64_t{-3}), "-3 ");
}

}  // namespace
}  // namespace orvex
