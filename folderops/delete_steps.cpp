/*
 * Leads a deletion from the name field to the yes-or-no answer. Each step sets the resume point
 * for the next key, and the name waits in state.delete_name in between. No file is changed before
 * Y calls delete_folder.
 */
#include "folderops/folder_changes.h"
#include "folderops/folder_steps.h"
#include "folderops/screens.h"
#include "folderstore/folder_index.h"

namespace orvex::folderops {

void begin_delete_prompt(FolderProgram& p, DeletePromptPart part) {
    if (part == DeletePromptPart::Whole) show_delete_prompt(p.console());
    show_delete_name_line(p.console());
    // handle_folder_error picks its "NOT DELETED" wording by this.
    p.state.operation = Operation::Delete;
    p.state.field = begin_name_field(p.console(), NamePrompt::NameToDelete);
    p.state.resume = Resume::NameToDelete;
}

void on_name_to_delete_key(FolderProgram& p, Key key) {
    switch (edit_name_field(p.console(), p.state.field, key)) {
    case FieldOutcome::Editing: return;
    case FieldOutcome::Escape: p.state.resume = Resume::End; return;
    case FieldOutcome::Complete: break;
    }
    // Padded here because delete_folder compares it with C2 and the index in that form.
    p.state.delete_name = folderstore::pad_folder_name(p.state.field.text);
    show_delete_confirmation(p.console());
    p.state.resume = Resume::DeleteConfirmation;
}

Result<void> on_delete_confirmation_key(FolderProgram& p, Key key) {
    if (key.is('Y') || key.is('y')) return delete_folder(p, p.state.delete_name);
    if (key.is('N') || key.is('n')) {
        ask_again(p);
        return {};
    }
    p.console().beep();
    return {};
}

}  // namespace orvex::folderops
