#include "folderops/folder_changes.h"

#include <optional>
#include <string>

#include "folderops/current_folder_record.h"
#include "folderops/index_records.h"
#include "folderstore/folder_index.h"

namespace orvex::folderops {

namespace {

// How the data file came by its new name.
enum class NewName {
    Added,    // a second name: the old one stays until the index and C2 name the new one
    Renamed,  // the file system has no second names
};

// A name already taken (58, the same name too), a missing file (53) or a name the file system
// refuses (64) stops everything before the index or C2 is touched, whichever way is taken.
Result<NewName> give_new_name(DosFileSystem& files, const std::string& from, const std::string& to) {
    auto added = files.add_name(from, to);
    if (added) return NewName::Added;
    if (added.error() != DosError::IllegalFunctionCall) return fail(added.error());
    // No hard links here (a FAT or network mount): renamed first, as the suite always did, so a
    // kill before the records follow leaves them naming the old name.
    TRY(files.rename(from, to));
    return NewName::Renamed;
}

}  // namespace

// With a second name, both names hold the folder's data until the index and C2 name the new
// one, so a kill between any two steps leaves every record naming a file that exists.
Result<void> rename_folder(FolderProgram& p, std::string_view old_name, std::string_view new_name) {
    auto& records = p.sys.records;
    auto& files = p.sys.files;
    const std::string padded_old = folderstore::pad_folder_name(old_name);
    const std::string padded_new = folderstore::pad_folder_name(new_name);

    auto slot = TRY(find_index_record(records, p.state.index_count, padded_old));
    auto c2 = TRY(read_current_folder(records));
    const std::string from = c2.data_file_name(padded_old);
    const std::string to = c2.data_file_name(padded_new);

    auto how = TRY(give_new_name(files, from, to));
    p.reached(RenamePoint::DataFileNamed);

    // When a later write fails (a full disk, a read-only file), what was done is taken back,
    // newest first, so the program ends with the files as they were before the rename. A
    // record whose write failed is put back too: its bytes may have reached the file after all.
    std::optional<std::string> c2_before;
    auto take_back = [&] {
        if (c2_before) (void)write_current_folder(records, *c2_before);
        if (slot) (void)folderstore::write_folder_index_record(records, *slot, padded_old);
        if (how == NewName::Added)
            (void)files.remove_name(to);
        else
            (void)files.rename(to, from);
    };
    if (slot) {
        if (auto written = folderstore::write_folder_index_record(records, *slot, padded_new); !written) {
            take_back();
            return written;
        }
        p.reached(RenamePoint::IndexRecordWritten);
    }
    if (auto again = read_current_folder(records); again) {
        c2 = std::move(*again);
    } else {
        take_back();
        return fail(again.error());
    }
    if (c2.names(padded_old)) {
        c2_before = c2.text;
        if (auto written = write_current_folder(records, c2.renamed(padded_new)); !written) {
            take_back();
            return written;
        }
        p.reached(RenamePoint::CurrentFolderWritten);
    }
    // Nothing names the old name now. Should it fail to go, the folder is whole all the same
    // under its new name, and the leftover name can be deleted like any loose data file.
    if (how == NewName::Added && files.remove_name(from)) p.reached(RenamePoint::OldNameRemoved);
    ask_again(p);
    return {};
}

}  // namespace orvex::folderops
