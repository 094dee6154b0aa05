#pragma once
// Record 1 of C2 as folderops reads and rewrites it: the current folder's data-file name,
// "C:" + name blank-filled to 8 + ".F".

#include <string>
#include <string_view>

#include "platform/files/recordfile.h"

namespace orvex::folderops {

struct CurrentFolderRecord {
    bool present = false;  // false: C2 is empty or shorter than one record
    std::string text;      // the 12 characters when present

    // The drive prefix the data files are named with: the record's drive letter and ":".
    // Without a record, or with anything but a drive letter there, none: the data files are
    // then taken to lie in the data directory, and no prefix from a damaged C2 can lead a name
    // out of it (a "\" there would name the drive's root).
    std::string drive_prefix() const;
    // The 12-character name a folder's data file is renamed with, and the short form (no fill
    // blanks) it is deleted with; without a drive prefix both name a file of the data directory.
    std::string data_file_name(std::string_view padded_name) const;
    std::string short_data_file_name(std::string_view padded_name) const;
    // Whether the record names this folder's data file (all 12 characters, as C2 holds them).
    bool names(std::string_view padded_name) const;
    // The record as it reads once the folder is renamed; the record's own first two characters
    // stay as the suite wrote them.
    std::string renamed(std::string_view padded_new_name) const;
};

// Reads record 1 of C2 (open as file 3) afresh.
Result<CurrentFolderRecord> read_current_folder(RecordFiles& records);
// Writes record 1 of C2 in place and makes it durable before the caller goes on.
Result<void> write_current_folder(RecordFiles& records, std::string_view text);

}  // namespace orvex::folderops
