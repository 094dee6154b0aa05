#include "extras/list_files.h"

#include <array>

namespace orvex::extras {

Result<void> open_list(RecordFiles& records, const ListFile& list, int file_number) {
    std::array<int, 10> widths;
    widths.fill(list.entry_width);
    records.close(file_number);
    if (auto r = records.open(list.name, file_number, list.record_length()); !r) return r;
    if (auto r = records.map_fields(file_number, widths); !r) return r;
    return records.read(file_number, 1);
}

Result<std::string> list_entry(RecordFiles& records, int file_number, int place) {
    auto entry = records.field(file_number, place);
    if (!entry) return fail(entry.error());
    return std::string(*entry);
}

namespace {

Result<std::string> whole_record(RecordFiles& records, int file_number) {
    std::string record;
    for (int k = 1; k <= 10; ++k) {
        auto entry = records.field(file_number, k);
        if (!entry) return fail(entry.error());
        record += *entry;
    }
    return record;
}

Result<void> restore_buffer(RecordFiles& records, const ListRecordBefore& before) {
    auto width = records.record_length(before.file_number);
    if (!width) return fail(width.error());
    const auto entry_width = static_cast<size_t>(*width / 10);
    for (int k = 1; k <= 10; ++k)
        if (auto r = records.fill_field(before.file_number, k,
                                        std::string_view(before.record).substr((k - 1) * entry_width, entry_width));
            !r)
            return r;
    return {};
}

}  // namespace

void put_back(RecordFiles& records, const ListRecordBefore& before) {
    if (!restore_buffer(records, before)) return;
    auto record_length = records.record_length(before.file_number);
    if (!record_length) return;
    // A file that held less than the record gets its old bytes back and then loses what the
    // write added; one that held it all simply has its old record written again.
    (void)records.write(before.file_number, 1);
    if (before.length < *record_length) (void)records.truncate(before.file_number, before.length);
    (void)records.sync(before.file_number);
}

Result<void> write_list_entry(RecordFiles& records, int file_number, int place, std::string_view text,
                              ListRecordBefore& before) {
    auto record = whole_record(records, file_number);
    if (!record) return fail(record.error());
    auto length = records.length(file_number);
    if (!length) return fail(length.error());
    before = ListRecordBefore{file_number, *record, *length};

    if (auto r = records.fill_field(file_number, place, text); !r) return r;
    auto written = records.write(file_number, 1);
    if (written) written = records.sync(file_number);
    if (!written) put_back(records, before);
    return written;
}

}  // namespace orvex::extras
