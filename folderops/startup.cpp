/*
 * Brings the program to its first prompt and takes the answer. start_up rebuilds the state, opens
 * both record files, has an interrupted rename finished and draws the choice box;
 * on_operation_choice_key turns the key into an operation and the next resume point. If start_up
 * fails, resume is still StartUp.
 */
#include <array>

#include "folderops/folder_steps.h"
#include "folderops/index_records.h"
#include "folderops/key_rules.h"
#include "folderops/rename_recovery.h"
#include "folderops/screens.h"
#include "folderstore/folder_index.h"

namespace orvex::folderops {

Result<void> start_up(FolderProgram& p) {
    p.state = FolderState{};
    auto& records = p.sys.records;
    const std::array<int, 1> c2_fields{12};
    // Makes an error mapper that notes the file's name and passes the error on unchanged. It has
    // to run after the state reset, which would wipe the name.
    auto failing = [&p](const char* file) {
        return [&p, file](DosError e) {
            p.state.failing_file = file;
            return e;
        };
    };
    TRY_MAP(records.open("C2", current_folder_file, 12), failing("C2"));
    TRY(records.map_fields(current_folder_file, c2_fields));
    TRY_MAP(folderstore::open_folder_index(records), failing("FOLDER1.IDX"));
    auto count = TRY_MAP(index_record_count(records), failing("FOLDER1.IDX"));
    p.state.index_count = count;
    finish_interrupted_rename(p);

    Console& c = p.console();
    c.set_colours(Colour::Yellow, Colour::Blue, Colour::Blue);
    c.clear_screen();
    draw_choice_box(c);
    p.state.resume = Resume::OperationChoice;
    return {};
}

void on_operation_choice_key(FolderProgram& p, Key key) {
    auto accepted = read_accepted_key(p.console(), choice_rule, key);
    // A refused key leaves resume as it is, so the next key comes here again.
    if (!accepted) return;
    switch (*accepted) {
    case 'R':
        p.state.operation = Operation::Rename;
        p.state.resume = Resume::FolderList;
        break;
    case 'D':
        p.state.operation = Operation::Delete;
        p.state.resume = Resume::FolderList;
        break;
    default:  // Esc
        p.state.resume = Resume::End;
        break;
    }
}

}  // namespace orvex::folderops
