#pragma once
// The file a user edits: a folder's records as CSV, in the form export writes with a first
// column No (each record's number, as delete-record and set count them), under a few comment
// lines; and that file read back as changes to the records.

#include <string>
#include <string_view>
#include <vector>

#include "orvexdb/csv_table.h"
#include "orvexdb/data_directory.h"
#include "orvexdb/record_changes.h"

namespace orvex::orvexdb {

inline constexpr std::string_view number_column = "No";

// The records that are not deleted, under the comment lines that say how to edit them.
Outcome<std::string> edit_file_text(const FolderRef& folder);

struct EditedRecords {
    bool empty = false;  // the file holds no header row: the user threw the records away
    std::vector<RecordEdit> edits;
};
// Comment lines (# ...) and blank lines at the top are passed over; every other line counts
// for the line numbers of the problems. A row naming a record changes only the values that
// differ from what the file was given; a row with an empty No is a new record; a record whose
// row is missing is deleted.
Result<EditedRecords, std::vector<InputError>> read_edit_file(const FolderRef& folder, std::string_view text);

struct ProblemFile {
    std::string text;                  // the problems as comment lines, then the rows as edited
    std::vector<InputError> problems;  // with the lines as `text` has them
};
ProblemFile with_problems(const FolderRef& folder, std::string_view text, std::vector<InputError> problems);

}  // namespace orvex::orvexdb
