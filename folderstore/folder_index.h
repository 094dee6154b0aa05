#pragma once
// The folder index FOLDER1.IDX (8-byte records of blank-filled names, changed in place only)
// and the rule that turns a folder name into its data file's name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/files/recordfile.h"

namespace orvex::folderstore {

inline constexpr std::string_view folder_index_file = "FOLDER1.IDX";
constexpr int folder_index_record_length = 8;
constexpr int folder_index_file_number = 2;
inline constexpr std::string_view free_slot = "        ";  // the record of a deleted folder

// The name followed by blanks up to 8 characters (cut at 8).
std::string pad_folder_name(std::string_view name);
// Drive prefix (2 characters) + padded name + ".F": 12 characters.
std::string folder_data_file_name(std::string_view drive_prefix, std::string_view folder_name);

// Whole records only: a partial record at the end is never read.
constexpr std::int64_t folder_index_record_count(std::int64_t file_length) {
    return file_length < 0 ? 0 : file_length / folder_index_record_length;
}
bool is_free_slot(std::string_view record);

// Opens FOLDER1.IDX as file 2 (a missing index is created empty) with its one field of 8.
Result<void> open_folder_index(RecordFiles& records);
// Every record of the open index, 8 bytes each, free slots included, in record order.
Result<std::vector<std::string>> read_folder_index(RecordFiles& records);
// Writes the padded name over record k (a rename; free_slot for a delete) and makes it
// durable. Records are only ever changed in place: k must name an existing record (63).
Result<void> write_folder_index_record(RecordFiles& records, std::int64_t k, std::string_view name);

}  // namespace orvex::folderstore
