#pragma once
// The switchers' five list files. Each holds its ten entries in record 1, entry k of every
// file belonging to place k: QK.ZXZ (names, 25) and QK.XZX (program files, 12) in
// \ORVEX\ORVEX2 for the easy switcher; ADVN (names, 27), ADVAN (drive and path command, 27)
// and ADV (program files, 12) in \ORVEX for the advanced one. An entry never written reads as
// zero bytes, which the screen shows as blanks and the command interpreter takes as an empty
// line.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/recordfile.h"

namespace orvex::extras {

struct ListFile {
    std::string_view name;
    int entry_width;
    int record_length() const { return 10 * entry_width; }
};

inline constexpr ListFile easy_names{"QK.ZXZ", 25};
inline constexpr ListFile easy_programs{"QK.XZX", 12};
inline constexpr ListFile advanced_names{"ADVN", 27};
inline constexpr ListFile advanced_paths{"ADVAN", 27};
inline constexpr ListFile advanced_programs{"ADV", 12};

// Opens the list file (created empty when missing) under the file number, maps its ten
// entries and reads record 1.
Result<void> open_list(RecordFiles& records, const ListFile& list, int file_number);

// Entry k (1-10) of the list open under the file number, bytes as they stand.
Result<std::string> list_entry(RecordFiles& records, int file_number, int place);

// Record 1 as it was before an entry was filled: what a failed write is put back to.
struct ListRecordBefore {
    int file_number = 0;
    std::string record;       // the ten entries as read
    std::int64_t length = 0;  // the file's length
};

// Fills entry `place` with the text (blank-filled or cut to the entry's width) and writes
// record 1 in place, durable before this returns. When the write or the sync fails, the file
// is put back as it was (the old record written again, or a file that was shorter cut back
// to its length), so no entry is ever left half-written; `before` is what was put back.
Result<void> write_list_entry(RecordFiles& records, int file_number, int place, std::string_view text,
                              ListRecordBefore& before);

// Puts back a record written before (an earlier file of the same add, when a later one fails).
void put_back(RecordFiles& records, const ListRecordBefore& before);

}  // namespace orvex::extras
