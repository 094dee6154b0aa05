#pragma once
// The subcommands of orvexdb other than import. Each returns what to print, or the message
// of why nothing was changed.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "orvexdb/data_directory.h"

namespace orvex::orvexdb {

Outcome<std::string> init_directory(DataDirectory& dir);
Outcome<std::string> use_folder(DataDirectory& dir, std::string_view name);
Outcome<std::string> list_folders(DataDirectory& dir);
// Records that folder NAME's layout is CT2 record `number`, for a folder whose number orvexdb
// cannot tell by itself (one the suite made, or one whose header record fits two layouts).
Outcome<std::string> name_folder_number(DataDirectory& dir, std::string_view name, int number);

enum class DeletedRecords { Leave, Include };
Outcome<std::string> export_folder(DataDirectory& dir, std::string_view name, DeletedRecords deleted);
// The same handed to `output` as it is written, a block at a time; nothing is handed on when
// the folder cannot be exported.
using CsvOutput = std::function<Outcome<>(std::string_view)>;
Outcome<> export_folder(DataDirectory& dir, std::string_view name, DeletedRecords deleted, const CsvOutput& output);

// A field named by its number (1 to the number of fields, or 21 for Date Created) or by its
// name in any case. A name of digits (a field called 2024) is still found by its name where
// the digits are no field's number.
Outcome<int> field_number(const FolderRef& folder, std::string_view field);
// Stored text as field_number tells names apart and sort orders text: trailing blanks
// removed, upper-cased.
std::string upper_trimmed(std::string_view stored);

enum class SortDirection { Ascending, Descending };
// Without a field, by the field (and in the direction, unless one is given) of the folder's
// last sort; the field is remembered for that.
Outcome<std::string> sort_folder(DataDirectory& dir, std::string_view name, std::optional<std::string_view> field,
                                 std::optional<SortDirection> direction);

// `time` is "hh:mm:ss" or "off"; `today` goes into the record's first 10 bytes.
Outcome<std::string> set_alarm(DataDirectory& dir, std::string_view name, std::string_view time,
                               std::string_view today);

// `record` counts data records from 1, as export and list do.
Outcome<std::string> delete_record(DataDirectory& dir, std::string_view name, long long record);

}  // namespace orvex::orvexdb
