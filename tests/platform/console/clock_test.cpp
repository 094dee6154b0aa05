// The date and time texts the screens and the printed pages show.

#include <gtest/gtest.h>

#include "platform/console/clock.h"

namespace orvex {
namespace {

TEST(Clock, DateTextIsMonthDayYearWithLeadingZeros) {
    struct Case {
        ClockReading reading;
        const char* text;
    } cases[] = {
        {{2024, 1, 5, 0, 0, 0}, "01-05-2024"},
        {{1999, 12, 31, 23, 59, 59}, "12-31-1999"},
        {{987, 7, 4, 0, 0, 0}, "07-04-0987"},     // four digits of year, zeros in front
        {{12024, 2, 29, 0, 0, 0}, "02-29-2024"},  // the last four
        {{2024, -3, 1, 0, 0, 0}, "-3-01-2024"},   // no calendar's value: as printf writes it
    };
    for (const Case& c : cases) EXPECT_EQ(date_text(c.reading), c.text) << c.text;
    EXPECT_EQ(time_text({2024, 1, 5, 7, 8, 9}), "07:08:09");
}

}  // namespace
}  // namespace orvex
