#pragma once
// A rename gives the data file its new name before the index and C2 follow, and removes the
// old name last (rename_folder.cpp). Killed in between, it leaves one file under two names.
// At start-up the rename is finished: a data file that the index does not hold, but that is
// the same file as one it does, loses that extra name, and C2 is moved to the indexed name
// first when it still names the extra one.

#include "folderops/folder_program.h"

namespace orvex::folderops {

// Needs C2 (file 3) and the index (file 2) open. Best effort: whatever cannot be read or
// changed is left as it is, for the folders stay usable either way.
void finish_interrupted_rename(FolderProgram& p);

}  // namespace orvex::folderops
