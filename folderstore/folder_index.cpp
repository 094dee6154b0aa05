/*
 * Reads and rewrites the folder index as fixed 8-byte slots numbered from 1, and builds data file
 * names with the same padding. open_folder_index has to succeed first, because the later calls go
 * by the file number and the single field it sets up. Errors pass through TRY to the caller.
 */
#include "folderstore/folder_index.h"

namespace orvex::folderstore {

// An empty name becomes eight blanks, which is exactly free_slot.
std::string pad_folder_name(std::string_view name) {
    std::string padded(name.substr(0, folder_index_record_length));
    padded.resize(folder_index_record_length, ' ');
    return padded;
}

std::string folder_data_file_name(std::string_view drive_prefix, std::string_view folder_name) {
    std::string prefix(drive_prefix.substr(0, 2));
    prefix.resize(2, ' ');
    // "C:" and "MAIL" give "C:MAIL    .F": 2 + 8 + 2 characters.
    return prefix + pad_folder_name(folder_name) + ".F";
}

bool is_free_slot(std::string_view record) { return record == free_slot; }

Result<void> open_folder_index(RecordFiles& records) {
    TRY(records.open(folder_index_file, folder_index_file_number, folder_index_record_length));
    const int widths[] = {folder_index_record_length};
    return records.map_fields(folder_index_file_number, widths);
}

namespace {

Result<std::int64_t> record_count(RecordFiles& records) {
    auto length = TRY(records.length(folder_index_file_number));
    return folder_index_record_count(length);
}

Result<std::string> read_record(RecordFiles& records, std::int64_t k) {
    TRY(records.read(folder_index_file_number, k));
    auto field = TRY(records.field(folder_index_file_number, 1));
    return std::string(field);
}

}  // namespace

Result<std::vector<std::string>> read_folder_index(RecordFiles& records) {
    auto count = TRY(record_count(records));
    std::vector<std::string> names;
    for (std::int64_t k = 1; k <= count; ++k) {
        auto name = TRY(read_record(records, k));
        // Record k lands at names[k - 1]; skipping free slots would break that match.
        names.push_back(std::move(name));
    }
    return names;
}

Result<void> write_folder_index_record(RecordFiles& records, std::int64_t k, std::string_view name) {
    auto count = TRY(record_count(records));
    // Even k = count + 1 is refused, so the index cannot grow here.
    if (k < 1 || k > count) return fail(DosError::BadRecordNumber);
    TRY(records.fill_field(folder_index_file_number, 1, pad_folder_name(name)));
    TRY(records.write(folder_index_file_number, k));
    return records.sync(folder_index_file_number);
}

}  // namespace orvex::folderstore
