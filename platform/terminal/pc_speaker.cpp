/*
 * Sounds tones through the Linux console's speaker and times them; starting a tone returns at
 * once, and it lasts until it is stopped.
 */
#include "platform/terminal/pc_speaker.h"

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <linux/kd.h>
#include <sys/ioctl.h>

namespace orvex {

constexpr long pit_hz = 1193180;

bool start_console_tone(int fd, int frequency_hz) {
    if (frequency_hz < 37 || frequency_hz > 32767) return false;
    // KIOCSOUND takes a timer divisor, not a frequency: 1000 Hz gives 1193.
    return ioctl(fd, KIOCSOUND, pit_hz / frequency_hz) == 0;
}

void stop_console_tone(int fd) { (void)ioctl(fd, KIOCSOUND, 0); }

std::chrono::nanoseconds tone_duration(double ticks) {
    // Written this way round so that NaN also gives zero.
    if (!(ticks > 0)) return std::chrono::nanoseconds(0);
    const double seconds = std::min(ticks, 65535.0) * 65536.0 / pit_hz;
    return std::chrono::nanoseconds(static_cast<long long>(std::llround(seconds * 1e9)));
}

void sleep_for(std::chrono::nanoseconds duration, const std::function<bool()>& stop) {
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    // An absolute deadline keeps interruptions from lengthening the sleep. The stop function is
    // asked only when a signal interrupts it.
    const long long end = deadline.tv_sec * 1000000000LL + deadline.tv_nsec + duration.count();
    deadline.tv_sec = static_cast<time_t>(end / 1000000000LL);
    deadline.tv_nsec = static_cast<long>(end % 1000000000LL);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        if (stop && stop()) return;
    }
}

}  // namespace orvex
