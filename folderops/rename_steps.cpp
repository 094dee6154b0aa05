/*
 * Leads the rename dialogue from the first prompt to the rename itself. Each key handler passes
 * its key to the name field in the program state and stays at its resume point until the entry is
 * complete or escaped.
 */
#include "folderops/folder_changes.h"
#include "folderops/folder_steps.h"
#include "folderops/screens.h"

namespace orvex::folderops {

void begin_rename_prompt(FolderProgram& p) {
    show_rename_prompt(p.console());
    p.state.operation = Operation::Rename;
    p.state.field = begin_name_field(p.console(), NamePrompt::OldName);
    p.state.resume = Resume::OldName;
}

void on_old_name_key(FolderProgram& p, Key key) {
    switch (edit_name_field(p.console(), p.state.field, key)) {
    case FieldOutcome::Editing: return;
    case FieldOutcome::Escape: p.state.resume = Resume::End; return;
    case FieldOutcome::Complete: break;
    }
    // Both names are typed into the same field, so the old one is copied out before the field is
    // begun anew.
    p.state.old_name = p.state.field.text;
    show_new_name_prompt(p.console());
    p.state.field = begin_name_field(p.console(), NamePrompt::NewName);
    p.state.resume = Resume::NewName;
}

Result<void> on_new_name_key(FolderProgram& p, Key key) {
    switch (edit_name_field(p.console(), p.state.field, key)) {
    case FieldOutcome::Editing: return {};
    case FieldOutcome::Escape: p.state.resume = Resume::End; return {};
    case FieldOutcome::Complete: break;
    }
    // If this fails, the resume point is still NewName, and the error handler picks where to go
    // on.
    return rename_folder(p, p.state.old_name, p.state.field.text);
}

}  // namespace orvex::folderops
