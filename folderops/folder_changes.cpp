#include "folderops/folder_changes.h"

#include <optional>
#include <string>

#include "folderops/current_folder_record.h"
#include "folderops/folder_steps.h"
#include "folderops/index_records.h"
#include "folderstore/folder_index.h"

namespace orvex::folderops {

Result<void> delete_folder(FolderProgram& p, std::string_view padded_name) {
    auto& records = p.sys.records;
    auto& files = p.sys.files;
    Console& c = p.console();

    auto c2 = TRY(read_current_folder(records));
    if (c2.names(padded_name)) {
        c.place_cursor(25, 1);
        c.write("You CANNOT delete Folder your in");
        ask_again(p);
        return {};
    }
    const std::string pattern = c2.short_data_file_name(padded_name);
    // A name the file system refuses (a control code typed into the field) must leave the
    // index as it is, so it is tried before the index is touched.
    TRY(files.resolve(pattern));

    auto count = TRY(index_record_count(records));
    auto slot = TRY(find_index_record(records, count, padded_name));
    if (slot) {
        if (auto written = folderstore::write_folder_index_record(records, *slot, folderstore::free_slot); !written) {
            (void)folderstore::write_folder_index_record(records, *slot, padded_name);
            return written;
        }
    }

    if (auto deleted = files.delete_matching(pattern); !deleted) {
        p.state.failing_step = FailingStep::DataFileDeletion;
        // A missing data file leaves the slot free: the index no longer names a folder that is
        // not there. Any other failure leaves the folder on disk, so the index keeps naming it.
        if (deleted.error() != DosError::FileNotFound && slot)
            (void)folderstore::write_folder_index_record(records, *slot, padded_name);
        return deleted;
    }
    ask_again(p);
    return {};
}

void ask_again(FolderProgram& p) {
    p.sys.close_all();
    Console& c = p.console();
    c.place_cursor(23, 24, CursorShown::No);
    c.write("      Again Yes or No ( Y - N )      ");
    p.state.resume = Resume::Again;
}

void on_again_key(FolderProgram& p, Key key) {
    if (key.is('Y') || key.is('y')) {
        p.state.resume = Resume::StartUp;
        return;
    }
    p.console().set_colours(Colour::White, Colour::Blue);
    p.state.resume = Resume::End;
}

}  // namespace orvex::folderops
