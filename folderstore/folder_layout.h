#pragma once
// The current folder's layout, loaded from NC, C2, CT2 and the data file's header record by
// the six load steps every program uses (file numbers: 1 the data file, 2 CT2, 3 NC and C2).
// Damaged control files are reported as a typed LoadError, never trusted.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/files/recordfile.h"

namespace orvex::folderstore {

constexpr int max_fields = 20;
constexpr int date_field = 21;  // the "Date Created" field behind field 20
constexpr int date_field_width = 10;

namespace file_number {
constexpr int data = 1, layouts = 2, control = 3, alarms = 4;
}

struct FolderLayout {
    int folder_number = 0;
    std::string data_file_name;  // the 12 characters of C2 record 1
    int number_of_fields = 0;
    int record_length = 0;
    std::array<int, 22> widths{};               // 1..21 (index 0 unused); width 21 is always 10
    std::array<std::string, 22> field_names{};  // 1..21 from the header record, each as wide as its field
    std::int64_t record_count = 0;              // file length / record length, header record included

    // Folder name for display: characters 3-10 of the data file name, trailing blanks removed.
    std::string folder_name() const;
    // Characters 1-2 of the data file name.
    std::string drive_prefix() const;
    // The data file name without the fill blanks before ".F" ("C:MAIL.F"), for messages.
    std::string short_data_file_name() const;
};

enum class LoadProblem {
    NoCurrentFolder,       // NC names folder 0, or one that CT2 has no record for
    BadRecordLength,       // record length 0, negative or beyond 32767
    RecordLengthTooSmall,  // smaller than the widths plus 10
    TooManyFields,         // number of fields outside 0-20
    BadWidth,              // a negative width, or one no record could hold
    NoDataFileName,        // C2 record 1 holds no name (empty, blanks or zero bytes)
    NoHeaderRecord,        // the data file is missing or shorter than one record
    FileError,             // a platform error while loading (dos holds it)
};

struct LoadError {
    LoadProblem problem;
    DosError dos = DosError::DeviceIoError;  // meaningful for FileError
    std::string message;                     // one line naming the problem, for row 25
};

// Load steps 1-6. Files 1 and 2 stay open; file 3 is closed.
Result<FolderLayout, LoadError> load_current_folder(RecordFiles& records);
// Load steps 3-6 for a folder named by its number and data file name instead of NC and C2
// (a kept report design names the folder it was made on).
Result<FolderLayout, LoadError> load_folder(RecordFiles& records, int folder_number, std::string_view data_file_name);

constexpr int layout_record_length = 88;  // CT2: twenty widths, record length, number of fields

// A CT2 record's values, after the checks of load steps 4 and 5.
struct LayoutValues {
    int number_of_fields = 0;
    int record_length = 0;
    std::array<int, 22> widths{};  // 1..21; width 21 is always 10
};
// The 88 bytes of a CT2 record (missing bytes read as zero), checked as the loader checks
// them; writers use it to be sure the loader accepts what they wrote.
Result<LayoutValues, LoadError> parse_layout_record(int folder_number, std::string_view record);

enum class FieldKind { Text, Money, Number };
// By the last non-blank character of the field's name: "$" money, "#" number.
FieldKind field_kind(std::string_view field_name);

// A data record whose field 21 begins with "**".
bool is_deleted_record(std::string_view date_field_text);

}  // namespace orvex::folderstore
