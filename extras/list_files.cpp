/*
 * Keeps a switcher's ten list entries in record 1 of a file, mapped as ten fields of equal width.
 * A list is opened first, which reads the record into the field buffer; entries are then taken
 * from that buffer, and a change is made there before the whole record is written. The copy taken
 * ahead of the change is what a failed write is undone with.
 */
#include "extras/list_files.h"

#include <array>

namespace orvex::extras {

Result<void> open_list(RecordFiles& records, const ListFile& list, int file_number) {
    std::array<int, 10> widths;
    widths.fill(list.entry_width);
    records.close(file_number);
    TRY(records.open(list.name, file_number, list.record_length()));
    TRY(records.map_fields(file_number, widths));
    return records.read(file_number, 1);
}

Result<std::string> list_entry(RecordFiles& records, int file_number, int place) {
    return std::string(TRY(records.field(file_number, place)));
}

namespace {

Result<std::string> whole_record(RecordFiles& records, int file_number) {
    std::string record;
    for (int k = 1; k <= 10; ++k) record += TRY(records.field(file_number, k));
    return record;
}

// The entry width comes from the record length, so no ListFile is needed: 250 / 10 = 25, and entry
// 3 is cut from offset 50.
Result<void> restore_buffer(RecordFiles& records, const ListRecordBefore& before) {
    const auto entry_width = static_cast<size_t>(TRY(records.record_length(before.file_number)) / 10);
    const std::string_view record = before.record;
    for (int k = 1; k <= 10; ++k)
        TRY(records.fill_field(before.file_number, k, record.substr((k - 1) * entry_width, entry_width)));
    return {};
}

}  // namespace

void put_back(RecordFiles& records, const ListRecordBefore& before) {
    // If the old entries cannot be refilled, nothing is written, since the buffer may still hold
    // the new text.
    if (!restore_buffer(records, before)) return;
    auto record_length = records.record_length(before.file_number);
    if (!record_length) return;
    // A file that held less than the record gets its old bytes back and then loses what the
    // write added; one that held it all simply has its old record written again.
    (void)records.write(before.file_number, 1);
    // A file that was empty has grown to a full record by now and is cut back to 0 bytes.
    if (before.length < *record_length) (void)records.truncate(before.file_number, before.length);
    (void)records.sync(before.file_number);
}

Result<void> write_list_entry(RecordFiles& records, int file_number, int place, std::string_view text,
                              ListRecordBefore& before) {
    // Must come before fill_field: whole_record reads the same buffer that the new text goes into.
    before = ListRecordBefore{file_number, TRY(whole_record(records, file_number)), TRY(records.length(file_number))};
    TRY(records.fill_field(file_number, place, text));
    auto written = records.write(file_number, 1);
    if (written) written = records.sync(file_number);
    if (!written) put_back(records, before);
    return written;
}

}  // namespace orvex::extras
