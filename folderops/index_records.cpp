/*
 * Counts the records of the open folder index and looks a padded name up among them, reading one
 * record at a time from the first on.
 */
#include "folderops/index_records.h"

#include "folderops/folder_state.h"
#include "folderstore/folder_index.h"

namespace orvex::folderops {

Result<std::int64_t> index_record_count(RecordFiles& records) {
    auto length = TRY(records.length(index_file));
    return folderstore::folder_index_record_count(length);
}

Result<std::optional<std::int64_t>> find_index_record(RecordFiles& records, std::int64_t count,
                                                      std::string_view padded_name) {
    // A count of 0 reads nothing. Not finding the name is a success with an empty optional; only a
    // failed read is an error.
    for (std::int64_t k = 1; k <= count; ++k) {
        TRY(records.read(index_file, k));
        auto field = TRY(records.field(index_file, 1));
        if (field == padded_name) return k;
    }
    return std::optional<std::int64_t>{};
}

}  // namespace orvex::folderops
