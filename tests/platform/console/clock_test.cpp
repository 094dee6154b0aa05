// The date and time texts the screens and the printed pages show.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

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

// A fixed moment, read in UTC whatever the time zone; anything else leaves the clock running.
TEST(Clock, SourceDateEpochFixesTheMoment) {
    struct Case {
        const char* setting;
        std::optional<ClockReading> reading;
    } cases[] = {
        {"1798891200", ClockReading{2027, 1, 2, 12, 0, 0}},
        {"951782400", ClockReading{2000, 2, 29, 0, 0, 0}},
        {"0", ClockReading{1970, 1, 1, 0, 0, 0}},
        {"12abc", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
    };
    const char* zone = std::getenv("TZ");
    const std::string saved_zone = zone ? zone : "";
    ::setenv("TZ", "America/New_York", 1);
    ::tzset();
    for (const Case& c : cases) {
        ::setenv("SOURCE_DATE_EPOCH", c.setting, 1);
        auto r = LocalClock().now();
        if (c.reading)
            EXPECT_EQ(date_text(r) + " " + time_text(r), date_text(*c.reading) + " " + time_text(*c.reading))
                << c.setting;
        else
            EXPECT_NE(date_text(r) + " " + time_text(r), "01-01-1970 00:00:00") << c.setting;
    }
    ::unsetenv("SOURCE_DATE_EPOCH");
    zone ? ::setenv("TZ", saved_zone.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
}  // namespace orvex
