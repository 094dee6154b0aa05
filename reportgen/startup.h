#pragma once
// The spine: start, the two opening questions, the heading, the key reader and dispatcher.

#include <optional>

#include "reportgen/report_program.h"

namespace orvex::reportgen {

// Start: close all, reset every variable, load the folder, draw the first question.
Result<void> start(ReportProgram& p);
// start_over: close all files, reset all variables and go on at Start.
void start_over(ReportProgram& p);

Result<void> on_first_question_key(ReportProgram& p, Key key);
Result<void> on_order_question_key(ReportProgram& p, Key key);

// take_next_key: place the cursor at the entry and wait for the next key of `input_stage`
// (sets resume = Entry). on_entry_key runs read_report_key's rule, then dispatch_key.
void take_next_key(ReportProgram& p);
Result<void> on_entry_key(ReportProgram& p, Key key);

// Sets up the EntryField and input stage, places the cursor (shown) and takes the next key.
void begin_entry(ReportProgram& p, int stage, int row, int column, int maximum);

// load_header_names: header names 1..20 from the header record, 21 := "DATE      ".
Result<void> load_header_names(ReportProgram& p);

}  // namespace orvex::reportgen
