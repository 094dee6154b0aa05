#include "platform/console/clock.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace orvex {

LocalClock::LocalClock() {
    const char* setting = std::getenv("SOURCE_DATE_EPOCH");
    if (!setting || !*setting) return;
    long long seconds = 0;
    auto end = setting + std::strlen(setting);
    auto [at, error] = std::from_chars(setting, end, seconds);
    // Anything but whole seconds in the range a calendar shows leaves the clock running.
    if (error == std::errc() && at == end && seconds >= 0 && seconds <= 253402300799LL)
        fixed_ = static_cast<std::time_t>(seconds);
}

ClockReading LocalClock::now() {
    std::tm tm{};
    if (fixed_) {
        gmtime_r(&*fixed_, &tm);
    } else {
        std::time_t t = std::time(nullptr);
        localtime_r(&t, &tm);
    }
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string date_text(const ClockReading& r) {
    // Written digit by digit where the values are a calendar's (a printed report puts the
    // date on every page); anything else as printf writes it.
    const int month = r.month % 100, day = r.day % 100, year = r.year % 10000;
    if (month >= 0 && day >= 0 && year >= 0) {
        std::string text = "00-00-0000";
        auto put = [&](size_t end, int value, int digits) {
            for (int i = 0; i < digits; ++i, value /= 10)
                text[end - static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
        };
        put(1, month, 2);
        put(4, day, 2);
        put(9, year, 4);
        return text;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month, day, year);
    return buf;
}

std::string time_text(const ClockReading& r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", r.hour % 100, r.minute % 100, r.second % 100);
    return buf;
}

}  // namespace orvex
