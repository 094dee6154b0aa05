#pragma once
// The field each folder was last sorted by, so that `orvexdb sort NAME` alone sorts it again
// after its records have changed. The suite's programs neither read nor write this file; a
// folder's line is found by the folder's number, which stays when the folder is renamed.

#include <optional>
#include <string>
#include <string_view>

#include "orvexdb/data_directory.h"
#include "orvexdb/folder_commands.h"

namespace orvex::orvexdb {

inline constexpr std::string_view sort_memory_file = "ORVEXDB.SRT";

struct SortKey {
    int field = 0;  // 1-20, or 21 for Date Created
    SortDirection direction = SortDirection::Ascending;
};

// Nothing when the folder was never sorted by orvexdb, or the file's line for it is damaged.
std::optional<SortKey> remembered_sort(const DataDirectory& dir, int folder_number);

// The file's bytes with the folder's line set to `key` (lines of other folders kept).
Outcome<std::string> with_remembered_sort(const DataDirectory& dir, int folder_number, SortKey key);

}  // namespace orvex::orvexdb
