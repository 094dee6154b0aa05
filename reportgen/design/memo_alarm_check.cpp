// The memo alarm, tested at the start of every pick.

#include "folderstore/folder_layout.h"
#include "folderstore/memo_alarm.h"
#include "reportgen/design/design.h"
#include "reportgen/screen_writes.h"

namespace orvex::reportgen {

Result<void> check_memo_alarm(ReportProgram& p) {
    using folderstore::file_number::alarms;
    Console& c = p.console();
    if (p.alarm_unreadable) return {};
    auto alarm_time = folderstore::read_alarm_time(p.sys.records, p.state.layout.folder_number);
    if (!alarm_time) {
        p.sys.records.close(alarms);
        p.alarm_unreadable = true;
        p.failed_file = std::string(folderstore::alarm_file);
        return fail(alarm_time.error());
    }
    // Compared as texts: a missing alarm reads as zero bytes, which every time passes, so the
    // alarm then shows at every pick.
    if (c.time_text() < *alarm_time) {
        p.sys.records.close(alarms);
        return {};
    }
    colours(c, Colour::Yellow, Colour::Blue);
    for (int i = 0; i < 5; ++i) {
        write_at(c, 16, 35, "Memo Alarm", LineEnd::Yes);
        c.sound(791, 1);
        c.sound(1101, 2);
    }
    p.sys.records.close(alarms);
    colours(c, Colour::White, Colour::Black);
    return {};
}

}  // namespace orvex::reportgen
