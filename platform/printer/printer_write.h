#pragma once
// Writing printer bytes to a host file descriptor with the printer's error numbers: a full
// disk or a printer out of paper is 27, a broken device or pipe 25, a write that stays blocked
// past the time-out 24. A vanished reader never kills the program with SIGPIPE.

#include <chrono>
#include <functional>
#include <string_view>

#include "platform/dos_error.h"

namespace orvex {

inline constexpr std::chrono::milliseconds printer_write_timeout{10'000};

// How long a destination waits for a printer or spooler that takes nothing, and what ends the
// wait before that: the program being told to end (a termination signal), so that a stalled
// printer never holds a program that must stop. The time-out runs from the start of the wait,
// whatever signals come in between.
struct PrinterWait {
    PrinterWait(std::chrono::milliseconds t = printer_write_timeout, std::function<bool()> s = {})
        : timeout(t), stop(std::move(s)) {}
    std::chrono::milliseconds timeout;
    std::function<bool()> stop;  // true once the program has been told to end

    bool stopped() const { return stop && stop(); }
};

// The longest a waiting destination sleeps between two looks at `stop`: a signal that comes
// just before a sleep begins does not wake it, and must still end the wait at once.
inline constexpr std::chrono::milliseconds printer_stop_look{20};

// Whether the far end can go away (a pipe or device) and raise SIGPIPE; a regular file cannot,
// and its writes then skip holding the signal back.
enum class CanBreak { No, Yes };

// Writes all of `bytes`; `fd` may be non-blocking. A wait for the device of more than the
// time-out without progress, or one the stop check ends, is 24 (device timeout): the bytes
// were not taken.
Result<void> write_printer_bytes(int fd, std::string_view bytes, const PrinterWait& wait,
                                 CanBreak can_break = CanBreak::Yes);
// CanBreak::No for a regular file.
CanBreak can_break(int fd);

// The printer error of a failed open (68 device unavailable) or write (27, 25).
DosError printer_open_error(int err);
DosError printer_write_error(int err);

// The status a printer device reports (LPGETSTATUS): 27 paper out, 25 off-line; nothing when
// the device reports no status or is ready.
Result<void> printer_device_status(int fd);

}  // namespace orvex
