#pragma once
// The memo alarm file ALRM: record length 19, record n for folder n, the alarm time
// "hh:mm:ss" in bytes 11-18.

#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/files/recordfile.h"

namespace orvex::folderstore {

inline constexpr std::string_view alarm_file = "ALRM";
constexpr int alarm_record_length = 19;

// The 8 bytes of the alarm time as stored (zero bytes where the record is missing).
// Opens ALRM as file 4 (closing it first) and leaves it open; the caller closes it.
Result<std::string> read_alarm_time(RecordFiles& records, int folder_number);

}  // namespace orvex::folderstore
