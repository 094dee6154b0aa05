#pragma once
// The sorted-order file "SWAPING" + folder number (number to text: "SWAPING 3"), record
// length 4, one data-file record number per record in sorted order.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/files/recordfile.h"

namespace orvex::folderstore {

std::string sorted_order_file_name(int folder_number);

// Four digits name at most record 9999, so no complete sorted order is longer than this.
inline constexpr std::int64_t max_sorted_entries = 9999;

// Entry k (k = 1 .. record_count - 1) is record k of the file as a number. The entries are
// sized from the file (at most max_sorted_entries), not from the data file: a position past
// them reads as 0, as a record the file lacks does. An entry naming a record past the last
// of the data file (record_count) is 0 too, so the report asks for a resort there instead of
// printing a record of zero bytes. Uses and closes file 3.
Result<std::vector<std::int64_t>> load_sorted_order(RecordFiles& records, int folder_number, std::int64_t record_count);

}  // namespace orvex::folderstore
