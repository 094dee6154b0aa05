#pragma once
// The record loop every report output runs, as a cursor: which record comes next (record 2 to
// the record count, in stored order or by the folder's sorted order), which are passed over
// (deleted records, and in Select mode those that fail the record test), and, for the printed
// report, a look for Esc after each read. The outputs (the printed pages, the screen report,
// the labels) only ask for the next record and write it.
//
// Each step reads one record at a time from the file: a folder of any size costs the same per
// record, and a pause between two records of the screen report answers at once.

#include <array>
#include <cstdint>

#include "reportgen/records/esc_watch.h"
#include "reportgen/records/record_fields.h"
#include "reportgen/report_program.h"

namespace orvex::reportgen {

class RecordCursor {
public:
    // Whether the loop looks at the keyboard for Esc after each read: the printed report does,
    // the screen report sees Esc only at its pauses.
    enum class WatchEsc { No, Yes };
    enum class Next { Record, End, Esc, Stop };

    // The loop over the data file of `p` with the record test's field kinds.
    static Result<RecordCursor> open(ReportProgram& p, const FieldKinds& kinds, WatchEsc watch);

    // Record numbers are left to try. A report that breaks pages or pauses does so only
    // while this holds, before the next read, whether or not that record is then printed.
    bool more() const { return record_number_ <= record_count_; }

    // Reads on to the next record that is printed and makes it `record()`; End when the
    // record numbers run out, Esc when the keyboard had it, Stop when a termination signal
    // came.
    Result<Next> next();
    const RecordFields& record() const { return record_; }

    // The kinds the record test uses, as the printed report loads the header names again
    // at every page.
    void set_kinds(const FieldKinds& kinds) { kinds_ = kinds; }

    // File length / record length, halves to the even neighbour.
    static Result<std::int64_t> record_count(ReportProgram& p);

private:
    RecordCursor(ReportProgram& p, std::int64_t record_count, const FieldKinds& kinds, WatchEsc watch);
    std::int64_t record_to_read() const;

    ReportProgram* p_;
    FieldKinds kinds_;
    FieldSet wanted_ = 0;
    WatchEsc watch_;
    EscWatch esc_;
    RecordFields record_;
    bool have_views_ = false;
    std::int64_t record_count_ = 0;
    std::int64_t record_number_ = 2;
    std::int64_t sorted_position_ = 1;
};

}  // namespace orvex::reportgen
