#pragma once
// Searching FOLDER1.IDX (open as file 2) as the rename and delete procedures do: in record
// order, the first equal record counts. The writes are the folder store's, in place.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/files/recordfile.h"

namespace orvex::folderops {

// A padded name as it is shown and as the short data-file name holds it.
inline std::string_view without_trailing_blanks(std::string_view name) {
    auto end = name.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
}

// File length divided by 8; a partial record at the end is never read.
Result<std::int64_t> index_record_count(RecordFiles& records);
// The first of records 1..count equal to the padded name (all 8 characters, code by code).
// The rename search runs to the count taken at start-up, the delete search to the count now.
Result<std::optional<std::int64_t>> find_index_record(RecordFiles& records, std::int64_t count,
                                                      std::string_view padded_name);

}  // namespace orvex::folderops
