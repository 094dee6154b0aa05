#pragma once
// Keeping a folder's records up to date: edit in the user's editor, and add and set for
// scripts. Every change is checked whole and written in place or not at all.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "orvexdb/data_directory.h"
#include "orvexdb/record_changes.h"

namespace orvex::orvexdb {

struct EditRequest {
    std::string folder_name;
    std::vector<std::string> editor;  // the editor's command words
    std::string today;                // Date Created of new records that give none, "mm-dd-yyyy"
    Widening widening = Widening::Refuse;
};

// Opens the records in the editor and writes back what changed. When the edited file has
// problems they go to `talk` and at the top of the file, and `answers` is asked whether to
// edit again; no keeps the folder as it was and the file where it is.
Outcome<std::string> edit_folder(DataDirectory& dir, const EditRequest& request, std::istream& answers,
                                 std::ostream& talk);

// FIELD=VALUE, FIELD a field's number or name (or Date Created), as sort takes it.
using Assignments = std::vector<std::string>;

Outcome<std::string> add_record(DataDirectory& dir, std::string_view name, const Assignments& values,
                                const std::string& today, Widening widening);
// `record` counts data records from 1, as export, edit and delete-record do.
Outcome<std::string> set_record(DataDirectory& dir, std::string_view name, long long record, const Assignments& values,
                                const std::string& today, Widening widening);

}  // namespace orvex::orvexdb
