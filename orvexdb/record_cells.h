#pragma once
// A folder's records as the cells of its CSV form: export writes them and edit shows them and
// compares what comes back against them, so the two never disagree about a record.

#include <string>
#include <string_view>
#include <vector>

#include "folderstore/folder_layout.h"
#include "orvexdb/data_directory.h"

namespace orvex::orvexdb {

// Stored text without its fill (trailing blanks, and the zero bytes of a short record), as
// UTF-8.
std::string shown_text(std::string_view stored);

// Fields 1 to the number of fields: their names as shown, and their kinds.
std::vector<std::string> field_names(const FolderRef& folder);
std::vector<folderstore::FieldKind> field_kinds(const FolderRef& folder);

// The cells of fields 1 to the number of fields and then Date Created, appended to `cells`.
// A deleted record's Date Created is the date kept behind its mark. Fails for a money or
// number field narrower than its 8 bytes.
Outcome<> append_record_cells(const FolderRef& folder, const std::vector<folderstore::FieldKind>& kinds,
                              std::string_view record, std::vector<std::string>& cells);

}  // namespace orvex::orvexdb
