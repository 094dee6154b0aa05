/*
 * Maps the resume point to what the program needs next and to the handler that runs. The handler
 * moves state.resume on, so the switches in wants and step must agree on which stages take a key.
 * A file error leaves step as its result and is dealt with by way of handle_error.
 */
#include "folderops/folder_program.h"

#include "folderops/folder_changes.h"
#include "folderops/folder_errors.h"
#include "folderops/folder_steps.h"

namespace orvex::folderops {

Wants FolderProgram::wants() const {
    switch (state.resume) {
    case Resume::StartUp:
    case Resume::FolderList:
    case Resume::DrawRenamePrompt:
    case Resume::DrawDeletePrompt:
    case Resume::DrawDeleteNameLine: return Wants::Nothing;
    case Resume::OperationChoice:
    case Resume::OldName:
    case Resume::NewName:
    case Resume::NameToDelete:
    case Resume::DeleteConfirmation:
    case Resume::Again:
    case Resume::EndAfterKey: return Wants::Key;
    case Resume::End: break;
    }
    return Wants::End;
}

Result<void> FolderProgram::step(std::optional<Key> key) {
    // Reset before each step, so that a mark set during one step cannot affect how the error of a
    // later one is treated.
    state.failing_step = FailingStep::Other;
    if (wants() == Wants::Key && !key) return {};  // a key stage is only ever stepped with its key
    // Stages that run without a key get a default Key here, but none of them is passed it.
    const Key k = key.value_or(Key{});
    switch (state.resume) {
    // Handlers that can fail return their Result straight out; the void ones break to the empty
    // success at the end.
    case Resume::StartUp: return start_up(*this);
    case Resume::OperationChoice: on_operation_choice_key(*this, k); break;
    case Resume::FolderList: return list_folders(*this);
    case Resume::DrawRenamePrompt: begin_rename_prompt(*this); break;
    case Resume::OldName: on_old_name_key(*this, k); break;
    case Resume::NewName: return on_new_name_key(*this, k);
    case Resume::DrawDeletePrompt: begin_delete_prompt(*this, DeletePromptPart::Whole); break;
    case Resume::DrawDeleteNameLine: begin_delete_prompt(*this, DeletePromptPart::NameLine); break;
    case Resume::NameToDelete: on_name_to_delete_key(*this, k); break;
    case Resume::DeleteConfirmation: return on_delete_confirmation_key(*this, k);
    case Resume::Again: on_again_key(*this, k); break;
    case Resume::EndAfterKey: state.resume = Resume::End; break;
    case Resume::End: break;
    }
    return {};
}

void FolderProgram::handle_error(DosError error) { handle_folder_error(*this, error); }

int run_folderops(System& system) { return run_to_end<FolderProgram>(system); }

}  // namespace orvex::folderops
