#pragma once
// The clock behind "current date text" and "current time text". Tests put a fixed one in.

#include <ctime>
#include <optional>
#include <string>

namespace orvex {

struct ClockReading {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading now() = 0;
};

// The host's local time; SOURCE_DATE_EPOCH (whole seconds since 1970, read in UTC), when set,
// fixes the moment instead, as tools that make reproducible output take it: the same design on
// the same records then prints the same bytes on any day, which end-to-end tests rely on too.
class LocalClock final : public Clock {
public:
    LocalClock();
    ClockReading now() override;

private:
    std::optional<std::time_t> fixed_;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(ClockReading reading) : reading_(reading) {}
    ClockReading now() override { return reading_; }
    void set(ClockReading reading) { reading_ = reading; }

private:
    ClockReading reading_;
};

std::string date_text(const ClockReading& r);  // "mm-dd-yyyy"
std::string time_text(const ClockReading& r);  // "hh:mm:ss", 24-hour

}  // namespace orvex
