#pragma once
// A new folder from a CSV file with a header row: its layout, its data file, its index entry,
// and (unless kept) the current folder, all put in place together or not at all.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "orvexdb/cell_values.h"
#include "orvexdb/data_directory.h"
#include "orvexdb/file_changes.h"
#include "orvexdb/import_plan.h"
#include "orvexdb/text_codec.h"

namespace orvex::orvexdb {

enum class CurrentFolder { MakeCurrent, Keep };

struct ImportRequest {
    std::string folder_name;
    std::filesystem::path csv_file;
    CurrentFolder current = CurrentFolder::MakeCurrent;
    std::string today;  // the Date Created of rows that give none, in a form Date Created takes
    Transliteration transliteration = Transliteration::Refuse;
    std::string encoding;                     // the CSV's encoding, for iconv; empty: UTF-8
    std::optional<char> separator;            // nullopt: a comma, and a file that looks otherwise is refused
    DateOrder dates = DateOrder::MonthFirst;  // of dates written with slashes or dots
};

// The separator an option names: one character (";", "|") or "tab".
Outcome<char> separator_from_option(std::string_view option);

// Returns a one-line summary of the folder made.
Outcome<std::string> import_folder(DataDirectory& dir, const ImportRequest& request);

// The files of an empty data directory that are missing, for `init` and a first import, and
// the switcher's ORVEX2 directory when the directory has no NC yet.
void add_missing_control_files(const DataDirectory& dir, FileChanges& changes);

}  // namespace orvex::orvexdb
