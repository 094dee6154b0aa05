#pragma once
// DOS error numbers as typed values. Every failing platform operation returns one of
// these; each program turns it into a message and a resume point in one handler.

#include <string_view>

#include "platform/result.h"

namespace orvex {

enum class DosError : int {
    IllegalFunctionCall = 5,  // e.g. a number decoded from fewer than 8 bytes
    DeviceTimeout = 24,
    DeviceFault = 25,
    OutOfPaper = 27,
    FieldOverflow = 50,  // fields mapped beyond the record length
    BadFileNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    DeviceIoError = 57,
    FileAlreadyExists = 58,
    DiskFull = 61,
    BadRecordNumber = 63,
    BadFileName = 64,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

constexpr int number(DosError e) { return static_cast<int>(e); }

// A short English name, for messages outside the programs' own screens (tools, logs of tests).
std::string_view describe(DosError e);

// Maps an errno value from a file operation to the DOS error number a program meets for the
// same fault (a missing file 53, a full disk 61, a refused write 70; anything else 57).
DosError dos_error_from_errno(int err);

}  // namespace orvex
