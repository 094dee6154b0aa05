/*
 * Draws the folder names of the index in columns and then sets the prompt that follows. A full
 * screen leads to the delete prompt, any other listing to the input box and the prompt of the
 * chosen operation. The drawing position lives in the program state, and start_up resets it.
 */
#include "folderops/folder_steps.h"
#include "folderops/index_records.h"
#include "folderops/screens.h"
#include "folderstore/folder_index.h"

namespace orvex::folderops {

Result<ListOutcome> show_folder_list(FolderProgram& p) {
    auto& records = p.sys.records;
    Console& c = p.console();
    ListPosition& at = p.state.list;
    auto count = TRY(index_record_count(records));
    for (std::int64_t k = 1; k <= count; ++k) {
        TRY(records.read(index_file, k));
        auto name = TRY(records.field(index_file, 1));
        // A free slot takes no place on the screen, so the names close up.
        if (folderstore::is_free_slot(name)) continue;
        c.place_cursor(at.row, at.column);
        c.set_colours(Colour::White);
        c.write(name);
        // Names fill rows 4 to 19; the sixteenth takes the row to 20, which starts the next
        // column: the second at 15, the seventh at 65.
        if (++at.row < ListPosition::first_row + ListPosition::rows_per_column) continue;
        at.row = ListPosition::first_row;
        if (++at.filled_columns == ListPosition::full_columns) return ListOutcome::Full;
        at.column = 5 + 10 * at.filled_columns;
    }
    return ListOutcome::Listed;
}

Result<void> list_folders(FolderProgram& p) {
    auto listed = TRY(show_folder_list(p));
    if (listed == ListOutcome::Full) {
        // No room for the input box: the delete prompt goes over the list, whatever was chosen.
        p.state.operation = Operation::Delete;
        p.state.resume = Resume::DrawDeletePrompt;
        return {};
    }
    draw_input_box(p.console());
    p.state.resume = p.state.operation == Operation::Rename ? Resume::DrawRenamePrompt : Resume::DrawDeletePrompt;
    return {};
}

}  // namespace orvex::folderops
