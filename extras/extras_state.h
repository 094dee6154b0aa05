#pragma once
// extras' program-wide state: the resume point of the one key loop and the program state the
// switchers share. "Reset all variables" is assigning a fresh ExtrasState and naming the step
// to go on at; the switchers reset after every list update and every started program.

#include <string>

#include "extras/line_editor.h"
#include "platform/console/line_entry.h"

namespace orvex::extras {

// What the loop does next. The points that draw run without a key; the others wait for one.
enum class Resume {
    StartPrompt,  // (E)asy or (A)dvanced over the screen extras was started on
    StartKey,
    EasyScreen,          // the easy switcher drawn, the CD into ORVEX2, its list read
    EasyKey,             // A(dd), R(un), H(elp) or Esc
    EasyStageKey,        // one key of the line editor in the stage at hand
    AdvancedScreen,      // the advanced switcher drawn and its list read
    AdvancedKey,         // A(dd), R(un), H(elp), Esc; any other key adds too
    AdvancedAddKey,      // one key of the add step's read line
    AdvancedRunKey,      // one key of "Enter NUMBER to run: "
    HelpKey,             // any key ends the help
    ReturnAfterProgram,  // the extra-tools screen, then the switcher the program came from
    Exit,                // back to \ORVEX, then the end
    End,
};

enum class SwitcherMode { None = 0, Easy = 1, Advanced = 2 };
enum class ReturnMode { Easy = 0, Advanced = 2 };

// The five entries of an advanced add, taken one read line each.
enum class AddStep { Place = 1, Drive, Path, Program, Name };

struct AdvancedAdd {
    AddStep step = AddStep::Place;
    int place = 0;
    std::string drive;  // as typed, ":" appended
    std::string path;
    std::string program;
    LineEntry entry;  // the read line of the step
};

struct ExtrasState {
    Resume resume = Resume::StartPrompt;
    SwitcherMode mode = SwitcherMode::None;
    bool copy_reminder = false;
    ReturnMode return_mode = ReturnMode::Easy;
    // The drive of the current folder's data file ("C:"), from C2; empty until read after the
    // last reset, and empty when C2 names no drive letter there.
    std::string suite_drive;

    EasyEntry easy;  // the easy switcher's line editor and its stage
    AdvancedAdd add;
    LineEntry run_entry;  // "Enter NUMBER to run: "

    // The list file the step at hand works on, for the message of a failing write.
    std::string file_at_hand;
};

}  // namespace orvex::extras
