#pragma once
// Changes to a folder's records, checked as a whole and then written in place: a changed
// record keeps its number (so the sorted order and anything else naming record numbers stays
// valid), a new record goes at the end, and a record taken away is marked deleted, never
// removed. Either every change is written or none.

#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "orvexdb/csv_table.h"
#include "orvexdb/data_directory.h"

namespace orvex::orvexdb {

enum class Widening { Refuse, Widen };

// A value given for field `field` (1 to the number of fields, or 21 for Date Created), with
// where it was given: a line and column of an edited file, or (line 0) the place of a
// FIELD=VALUE argument.
struct CellEdit {
    int field = 0;
    std::string text;
    int line = 0;
    int column = 0;
};

struct RecordEdit {
    enum class Kind { Change, Add, Delete } kind = Kind::Change;
    std::int64_t record = 0;  // the data-file record (2 and up); unused for Add
    std::vector<CellEdit> cells;
};

struct PlannedChanges {
    std::string data;                   // the data file's new bytes
    std::optional<std::string> layout;  // the folder's new CT2 record, when a field was widened
    int changed = 0, added = 0, deleted = 0;
    std::vector<int> changed_fields;           // fields that changed in a record that was there
    std::vector<std::pair<int, int>> widened;  // field, new width
    int record_length = 0;
    std::int64_t first_added = 0;  // the data-file record of the first new one
    bool empty() const { return changed == 0 && added == 0 && deleted == 0; }
};

// Every value checked, all problems reported (in the order of `edits`). A text wider than its
// field is refused unless `widening` widens the field; Date Created left empty is `today`.
Result<PlannedChanges, std::vector<InputError>> plan_changes(const FolderRef& folder,
                                                             const std::vector<RecordEdit>& edits,
                                                             const std::string& today, Widening widening);

// Which version of a file was read, to tell at the end whether something else changed it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    bool operator==(const FileStamp& o) const;
};
FileStamp stamp_of(const std::filesystem::path& path);

// The folder as read, with the stamps of its data file and CT2 taken before the reading.
struct ReadFolder {
    FolderRef folder;
    FileStamp data, layouts;
};
Outcome<ReadFolder> read_folder(const DataDirectory& dir, std::string_view name);

// Writes the data file (and CT2 when widened) together, unless either has changed since
// `read` was made.
Outcome<> commit_changes(DataDirectory& dir, const ReadFolder& read, const PlannedChanges& changes);

// "folder NAME: 2 records changed, 1 added, 1 marked deleted; field 2 City widened to 24"
// and, on a line of its own, whether the folder's sorted order needs sorting again.
std::string change_summary(const DataDirectory& dir, const FolderRef& folder, const PlannedChanges& changes);
// Just the line about the sorted order ("" when it is up to date or there is none).
std::string sorted_order_note(const DataDirectory& dir, const FolderRef& folder, const PlannedChanges& changes);

}  // namespace orvex::orvexdb
