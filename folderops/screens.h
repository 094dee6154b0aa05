#pragma once
// The screens of folderops, drawn write by write through the console: the choice box, the
// folder list, the input box and the rename and delete prompts.

#include "folderops/folder_program.h"

namespace orvex::folderops {

// The R(ename) / D(elete) box in the middle of a cleared screen; colours 15 on 1 after it.
void draw_choice_box(Console& console);

enum class ListOutcome { Listed, Full };
// Writes the names of the index in record order, down each column and then across. Full: the
// 112th name filled the seventh column and the listing stopped there.
Result<ListOutcome> show_folder_list(FolderProgram& p);

// The input box on rows 22-25 and the red line on row 3; erases the choice box (and any names
// under it) first. Colours 11 on 1 after it.
void draw_input_box(Console& console);

// The rename prompt from "Press ESC to abort" on, up to the ► of the name field.
void show_rename_prompt(Console& console);
// Turns the prompt line into the new-name prompt once the old name is in.
void show_new_name_prompt(Console& console);

// The delete prompt's heading lines ("Press ESC to abort", " Delete Folders ").
void show_delete_prompt(Console& console);
// The delete prompt's name line, where an error restart after a missing data file goes on.
void show_delete_name_line(Console& console);
// "( Y or N )" in place of the name line.
void show_delete_confirmation(Console& console);

}  // namespace orvex::folderops
