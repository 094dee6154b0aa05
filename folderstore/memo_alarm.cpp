#include "folderstore/memo_alarm.h"

#include "folderstore/folder_layout.h"

namespace orvex::folderstore {

Result<std::string> read_alarm_time(RecordFiles& records, int folder_number) {
    using file_number::alarms;
    records.close(alarms);
    if (auto r = records.open(alarm_file, alarms, alarm_record_length); !r) return fail(r.error());
    const int widths[] = {10, 8, 1};
    if (auto r = records.map_fields(alarms, widths); !r) return fail(r.error());
    if (auto r = records.read(alarms, folder_number); !r) return fail(r.error());
    auto time = records.field(alarms, 2);
    if (!time) return fail(time.error());
    return std::string(*time);
}

}  // namespace orvex::folderstore
