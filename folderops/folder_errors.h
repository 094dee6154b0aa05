#pragma once
// The one error handler of folderops: every failed file operation of a step ends here, by
// way of FolderProgram::handle_error.

#include "folderops/folder_program.h"

namespace orvex::folderops {

// Shows the message of a failed file operation on row 25 and sets the prompt to go on at,
// or ends the program for an error the user cannot answer.
void handle_folder_error(FolderProgram& p, DosError error);

}  // namespace orvex::folderops
