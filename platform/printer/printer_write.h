#pragma once
// Writing printer bytes to a host file descriptor with the printer's error numbers: a full
// disk or a printer out of paper is 27, a broken device or pipe 25, a write that stays blocked
// past the time-out 24. A vanished reader never kills the program with SIGPIPE.

#include <chrono>
#include <string_view>

#include "platform/dos_error.h"

namespace orvex {

inline constexpr std::chrono::milliseconds printer_write_timeout{10'000};

// Whether the far end can go away (a pipe or device) and raise SIGPIPE; a regular file cannot,
// and its writes then skip holding the signal back.
enum class CanBreak { No, Yes };

// Writes all of `bytes`; `fd` may be non-blocking, and a wait of more than `timeout` without
// progress is 24 (device timeout).
Result<void> write_printer_bytes(int fd, std::string_view bytes, std::chrono::milliseconds timeout,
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
