#pragma once
// The spine: start, the two opening questions and the heading; the key reader and
// dispatcher that every later stage goes through are in key_input.h.

#include "reportgen/report_program.h"

namespace orvex::reportgen {

// Start: close all, reset every variable, load the folder, draw the first question.
Result<void> start(ReportProgram& p);
// start_over: close all files, reset all variables and go on at Start.
void start_over(ReportProgram& p);
// A loaded folder becomes the state's layout; the working names and widths start as its own.
void take_loaded_folder(ReportState& s, folderstore::FolderLayout layout);

// The heading screen's entry box with its shadow and its title above it.
void draw_heading_box(Console& c);

Result<void> on_first_question_key(ReportProgram& p, Key key);
Result<void> on_order_question_key(ReportProgram& p, Key key);
// A load failure at start-up is on row 25: the next key ends the program.
Result<void> on_startup_failed_key(ReportProgram& p, Key key);

}  // namespace orvex::reportgen
