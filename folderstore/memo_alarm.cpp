/*
 * Fetches one folder's stored alarm time, reopening the alarm file on each call.
 */
#include "folderstore/memo_alarm.h"

#include "folderstore/folder_layout.h"

namespace orvex::folderstore {

Result<std::string> read_alarm_time(RecordFiles& records, int folder_number) {
    using file_number::alarms;
    records.close(alarms);
    TRY(records.open(alarm_file, alarms, alarm_record_length, RecordFiles::OpenFor::Reading));
    // The widths add up to the record length of 19, which puts field 2 on bytes 11-18.
    const int widths[] = {10, 8, 1};
    TRY(records.map_fields(alarms, widths));
    TRY(records.read(alarms, folder_number));
    auto time = TRY(records.field(alarms, 2));
    return std::string(time);
}

}  // namespace orvex::folderstore
