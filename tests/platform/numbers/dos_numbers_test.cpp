// Numbers as the suite writes them in its control files, and the 8-byte double of a field.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/numbers/dos_numbers.h"

namespace orvex {
namespace {

TEST(NumberFromText, ReadsAsTheSuiteDoes) {
    struct Case {
        std::string_view text;
        double value;
    } cases[] = {
        {"3   ", 3},  // trailing fill of a fixed-width field
        {"   3", 3},  // leading blanks skipped
        {"12  ", 12},
        {"", 0},           // empty field
        {"abc", 0},        // not a number at all
        {"-1.5e2", -150},  // sign, point and exponent
        {"1,000", 1},      // stops at the comma
        {"  +7.25x", 7.25},
        {".5", 0.5},
        {"1E", 1},  // an exponent without digits is not read
        {"2D2", 200},
        {"-", 0},
        {std::string_view("\0\0\0\0", 4), 0},  // past-end bytes of a short file
        {"1e999", 1.7976931348623157e308},     // held at the largest double
        {"  -42 7", -42},                      // whole numbers: stops at the blank
        {"3-4", 3},
        {"12.", 12},
        {"+", 0},
        {"-0", 0},                                   // no "-0"
        {"999999999999999", 999999999999999},        // 15 digits
        {"12345678901234567", 12345678901234567.0},  // more than 15: read as a real
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_from_text(c.text), c.value) << '"' << c.text << '"';
        EXPECT_FALSE(std::signbit(number_from_text(c.text)) && c.value == 0) << '"' << c.text << '"';
    }
}

TEST(NumberToText, SignPositionAndNoPointForWholeNumbers) {
    EXPECT_EQ("SWAPING" + number_to_text(std::int64_t{3}), "SWAPING 3");
    EXPECT_EQ(number_to_text(12.0), " 12");
    EXPECT_EQ(number_to_text(-4.0), "-4");
    EXPECT_EQ(number_to_text(0.0), " 0");
    EXPECT_EQ(number_to_text(2.5), " 2.5");
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        std::int64_t out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
    EXPECT_EQ(round_half_even(std::nan("")), 0);
}

TEST(BinaryDouble, EightBytesLittleEndianAndShortFieldsRefused) {
    EXPECT_EQ(encode_double(1.0), std::string("\0\0\0\0\0\0\xf0\x3f", 8));
    EXPECT_EQ(decode_double(encode_double(1234.5)).value(), 1234.5);
    EXPECT_EQ(decode_double(std::string("\0\0\0\0\0\0\xf0\x3f", 8)).value(), 1.0);
    EXPECT_EQ(decode_double(encode_double(-1234.56) + "extra").value(), -1234.56);  // a wider field
    EXPECT_EQ(decode_double("1234567").error(), DosError::IllegalFunctionCall);
    EXPECT_EQ(decode_double("").error(), DosError::IllegalFunctionCall);
}

}  // namespace
}  // namespace orvex
