#pragma once
// The speaker: the real tone on a Linux virtual console where the KIOCSOUND ioctl is allowed,
// one BEL elsewhere. Either way the tone's duration is waited out, so a melody keeps its rhythm.

#include <chrono>
#include <functional>

namespace orvex {

// Starts a tone on the console open on `fd`; false where the console has no speaker for us.
bool start_console_tone(int fd, int frequency_hz);
void stop_console_tone(int fd);

// Sleeps for `duration`, cut short only when `stop` says so (checked when a signal wakes us).
void sleep_for(std::chrono::nanoseconds duration, const std::function<bool()>& stop);

// A tone's length: ticks of the PC timer, 65536/1193180 s each.
std::chrono::nanoseconds tone_duration(double ticks);

}  // namespace orvex
