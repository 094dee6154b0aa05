#pragma once
// The suite's extra-tools screen, which extras draws after every program it starts: the
// "EXTRA MENU" box (a picture of the suite's menu; no choice is read from it), the folder
// information box and the message and note boxes the switchers' prompts use.

#include <string>

#include "platform/console/console.h"
#include "platform/files/recordfile.h"

namespace orvex::extras {

// What the information box shows of the current folder.
struct FolderInfo {
    std::string folder_name;  // before " FOLDER INFO"
    std::string drive;        // the drive letter of C2
    std::string records;      // "# of Records =": N - 1, as write number writes it
    std::string total_bytes;  // "Total Bytes ": record length x N, which is the file length
    // Why the folder could not be loaded (damaged or missing control files); shown in the box
    // in place of the folder's values. Empty when it was loaded.
    std::string problem;
};

// The load sequence of the current folder (files 1 and 2 stay open, 3 is closed) and the
// data file's length. A folder that cannot be loaded is not an error of extras: the problem
// is shown and the switcher goes on.
FolderInfo load_folder_info(RecordFiles& records);

// Clears the screen in 15 on 1 (border 1) and draws it whole, the cursor hidden.
void draw_extra_tools_screen(Console& console, const FolderInfo& info);

}  // namespace orvex::extras
