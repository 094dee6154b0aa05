#pragma once
// The easy switcher's line editor: one entry typed key by key between the ► and ◄ of the
// message box, with the four stages' prompts. Codes 8-127 are accepted (letters as capitals);
// every other key, every extended key included, beeps.

#include <string>

#include "platform/console/console.h"

namespace orvex::extras {

enum class EasyStage {
    PlaceNumber = 1,  // "Enter # for placement on list"
    ProgramFile = 2,  // "Enter name....WITH extention "
    UserName = 3,     // "Enter YOUR...name for program"
    NumberToRun = 4,  // "  Enter # of program to run  "
};

struct EasyEntry {
    EasyStage stage = EasyStage::PlaceNumber;
    std::string text;
    int position = 1;  // number of the next character, from 1
    int max_length = 2;
    int row = 23;
    int column = 16;  // where the next character goes
    int place = 0;    // the place number, kept from stage 1 to stage 3
};

// Writes the stage's prompt (and, for stages 2 and 3, the lines that go with it), then sets
// the entry empty at its first column with the cursor shown there.
void begin_stage(Console& console, EasyEntry& entry, EasyStage stage);

enum class EditOutcome {
    Editing,  // waits for its next key, the cursor placed
    Entered,  // Enter: the stage ends with entry.text
    Escape,   // Esc: extras ends
};

EditOutcome edit_entry(Console& console, EasyEntry& entry, Key key);

// A place or run number as the switchers take it: number from text, a whole number 1-10.
// 0 for anything else.
int list_place(std::string_view text);

}  // namespace orvex::extras
