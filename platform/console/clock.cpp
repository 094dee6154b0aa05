#include "platform/console/clock.h"

#include <cstdio>
#include <ctime>

namespace orvex {

ClockReading LocalClock::now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string date_text(const ClockReading& r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", r.month % 100, r.day % 100, r.year % 10000);
    return buf;
}

std::string time_text(const ClockReading& r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", r.hour % 100, r.minute % 100, r.second % 100);
    return buf;
}

}  // namespace orvex
