#pragma once
// The clock behind "current date text" and "current time text". Tests put a fixed one in.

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

class LocalClock final : public Clock {
public:
    ClockReading now() override;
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
