#include "reportgen/records/record_cursor.h"

#include "folderstore/folder_layout.h"
#include "reportgen/records/record_match.h"

namespace orvex::reportgen {

namespace {

constexpr int data_file = folderstore::file_number::data;

// The fields a record loop looks at: the picks, the criteria and the date area.
FieldSet fields_read(const ReportState& state) {
    FieldSet wanted = field_bit(folderstore::date_field);
    for (int k : pick_numbers()) wanted |= field_bit(state.design.picks[k]);
    if (state.selection.mode == SelectionMode::Select)
        for (int i : criterion_numbers()) wanted |= field_bit(state.selection.criteria[i].field);
    return wanted;
}

}  // namespace

Result<std::int64_t> RecordCursor::record_count(ReportProgram& p) {
    std::int64_t length = TRY(p.sys.records.length(data_file));
    std::int64_t record_length = p.state.layout.record_length;
    if (record_length <= 0) return fail(DosError::BadRecordNumber);  // never from a loaded folder
    std::int64_t count = length / record_length, rest = length % record_length;
    if (2 * rest > record_length || (2 * rest == record_length && count % 2 == 1)) ++count;
    return count;
}

Result<RecordCursor> RecordCursor::open(ReportProgram& p, const FieldKinds& kinds, WatchEsc watch) {
    std::int64_t count = TRY(record_count(p));
    return RecordCursor(p, count, kinds, watch);
}

RecordCursor::RecordCursor(ReportProgram& p, std::int64_t record_count, const FieldKinds& kinds, WatchEsc watch)
    : p_(&p), kinds_(kinds), wanted_(fields_read(p.state)), watch_(watch), record_count_(record_count) {}

// The record a loop position reads: its own number, or the sorted order's entry. An entry the
// sorted order lacks is 0, which the read refuses as a bad record number.
std::int64_t RecordCursor::record_to_read() const {
    const ReportDesign& design = p_->state.design;
    if (design.sorted_order_flag != SortedOrderFlag::Sorted) return record_number_;
    if (sorted_position_ < 0 || sorted_position_ >= static_cast<std::int64_t>(design.sorted_order.size())) return 0;
    return design.sorted_order[sorted_position_];
}

Result<RecordCursor::Next> RecordCursor::next() {
    const Selection& selection = p_->state.selection;
    // Every record number uses up its sorted position, printed or not.
    for (; more(); ++record_number_, ++sorted_position_) {
        TRY(p_->sys.records.read(data_file, record_to_read()));
        if (watch_ == WatchEsc::Yes) {
            auto seen = esc_.look(p_->console());
            if (seen == EscWatch::Seen::Esc) return Next::Esc;
            if (seen == EscWatch::Seen::Stop) return Next::Stop;
        } else if (esc_.stop_requested(p_->console())) {
            return Next::Stop;
        }
        if (!have_views_) {
            // The field views show the data file's buffer, so they are taken at the first
            // record and then follow every read. (Reading each record in place would spare
            // the copy of its bytes but take the views again at every record, which costs
            // more than the copy.)
            TRY(read_current_fields(p_->sys.records, wanted_, record_));
            have_views_ = true;
        }
        if (folderstore::is_deleted_record(record_.text[folderstore::date_field])) continue;
        if (selection.mode == SelectionMode::Select && !TRY(record_passes(selection, kinds_, record_))) continue;
        ++record_number_;
        ++sorted_position_;
        return Next::Record;
    }
    return Next::End;
}

}  // namespace orvex::reportgen
