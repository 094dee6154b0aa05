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

// Entries 0 to record_count: entry k (k = 1 .. record_count - 1) is record k of the file as a
// number; missing records and every other entry are 0. Uses and closes file 3.
Result<std::vector<std::int64_t>> load_sorted_order(RecordFiles& records, int folder_number,
                                                     std::int64_t record_count);

}  // namespace orvex::folderstore
