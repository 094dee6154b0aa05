#pragma once
// folderops' program-wide state: the resume point of the one key loop, the chosen operation,
// the name being typed and what the error handler needs to know about the failing step.

#include <cstdint>
#include <string>

#include "folderops/name_field.h"
#include "folderstore/folder_index.h"

namespace orvex::folderops {

// File numbers of the two record files open for the whole run.
inline constexpr int index_file = folderstore::folder_index_file_number;  // FOLDER1.IDX
inline constexpr int current_folder_file = 3;                             // C2, one field of 12

// What the loop does next. The Draw... points run without a key; the others wait for one.
enum class Resume {
    StartUp,           // open C2 and the index, draw the choice box
    OperationChoice,   // R(ename), D(elete) or Esc
    FolderList,        // list the names, then the chosen prompt
    DrawRenamePrompt,  // the rename prompt from "Press ESC to abort" on (an error restart too)
    OldName,
    NewName,
    DrawDeletePrompt,    // the whole delete prompt
    DrawDeleteNameLine,  // the delete prompt's name line only (restart after a missing data file)
    NameToDelete,
    DeleteConfirmation,  // ( Y or N )
    Again,               // Again Yes or No ( Y - N )
    EndAfterKey,         // a failure the user cannot answer is on row 25: any key ends
    End,
};

enum class Operation { Rename, Delete };

// The points a rename passes, each on disk when it is reached: what a kill there leaves.
enum class RenamePoint {
    DataFileNamed,         // the new name added to the data file (or the file renamed)
    IndexRecordWritten,    // reached only when the index holds the folder
    CurrentFolderWritten,  // reached only when C2 names the folder
    OldNameRemoved,        // reached only when the new name was added and the old one went
};

// The one step the error handler tells apart from all others.
enum class FailingStep { Other, DataFileDeletion };

// Where the next name of the folder list goes: down each column, then across.
struct ListPosition {
    static constexpr int first_row = 4;
    static constexpr int rows_per_column = 16;
    static constexpr int full_columns = 7;

    int row = first_row;
    int column = 5;
    int filled_columns = 0;
};

struct FolderState {
    Resume resume = Resume::StartUp;
    Operation operation = Operation::Rename;
    ListPosition list;
    std::int64_t index_count = 0;  // index records at start-up; the rename search runs to here
    NameField field;
    std::string old_name;     // as typed (1-8 characters)
    std::string delete_name;  // padded to 8
    FailingStep failing_step = FailingStep::Other;
    std::string failing_file;  // the file start-up could not open, for its message
};

}  // namespace orvex::folderops
