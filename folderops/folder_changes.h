#pragma once
// The file-changing half of folderops: rename and delete a folder, and the closing "Again"
// question.

#include <string_view>

#include "folderops/folder_program.h"

namespace orvex::folderops {

// Gives the data file its new name (never over an existing file), then rewrites the folder's
// index record, then C2 when the folder is the current one, and only then removes the old
// name; where the file system has no second names, the file is renamed first instead. Each
// change is durable before the next; when a later one fails, the earlier ones are taken back
// so the index and C2 never name a data file that is not there. Ends in ask_again.
Result<void> rename_folder(FolderProgram& p, std::string_view old_name, std::string_view new_name);

// Blanks the folder's index record, then deletes its data file; refuses the current folder.
// Ends in ask_again.
Result<void> delete_folder(FolderProgram& p, std::string_view padded_name);

// Closes all files and asks "Again"; the answer is taken by on_again_key.
void ask_again(FolderProgram& p);

}  // namespace orvex::folderops
