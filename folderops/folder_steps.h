#pragma once
// The steps of the key loop, one per resume point. Each draws what it has to, sets the next
// resume point and returns; a file error returns out of it to handle_folder_error.

#include "folderops/folder_program.h"

namespace orvex::folderops {

// Start-up, also where "Again" starts over: open C2 and the index, draw the choice box.
Result<void> start_up(FolderProgram& p);
void on_operation_choice_key(FolderProgram& p, Key key);
// The folder list, then the chosen prompt's box (or straight to the delete prompt).
Result<void> list_folders(FolderProgram& p);

void begin_rename_prompt(FolderProgram& p);
void on_old_name_key(FolderProgram& p, Key key);
Result<void> on_new_name_key(FolderProgram& p, Key key);

enum class DeletePromptPart { Whole, NameLine };
void begin_delete_prompt(FolderProgram& p, DeletePromptPart part);
void on_name_to_delete_key(FolderProgram& p, Key key);
Result<void> on_delete_confirmation_key(FolderProgram& p, Key key);

void on_again_key(FolderProgram& p, Key key);

}  // namespace orvex::folderops
