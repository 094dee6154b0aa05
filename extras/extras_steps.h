#pragma once
// The steps of the key loop, one per resume point. Each draws what it has to, sets the next
// resume point and returns; a file error returns out of it to handle_extras_error.

#include <initializer_list>
#include <string>

#include "extras/extras_program.h"

namespace orvex::extras {

// File numbers, as the switchers use them.
namespace file_number {
constexpr int programs = 1;   // QK.XZX, ADV (and the data file while the screen is drawn)
constexpr int names = 2;      // QK.ZXZ (open for the easy switcher's whole key wait), ADVN
constexpr int control = 3;    // NC, C2, ADVAN
constexpr int run_c2 = 4;     // C2 during an advanced run
constexpr int list_view = 5;  // ADVN while its entries are written, ADVAN during a run
}  // namespace file_number

// Start, exit and the return after a started program.
void show_start_prompt(ExtrasProgram& p);
void on_start_key(ExtrasProgram& p, Key key);
Result<void> exit_extras(ExtrasProgram& p);
Result<void> return_after_program(ExtrasProgram& p);

// The easy switcher.
Result<void> show_easy_switcher(ExtrasProgram& p);
Result<void> on_easy_key(ExtrasProgram& p, Key key);
Result<void> on_easy_stage_key(ExtrasProgram& p, Key key);

// The advanced switcher.
Result<void> show_advanced_switcher(ExtrasProgram& p);
void on_advanced_key(ExtrasProgram& p, Key key);
Result<void> on_advanced_add_key(ExtrasProgram& p, Key key);
Result<void> on_advanced_run_key(ExtrasProgram& p, Key key);

// The help of the switcher mode, and the list restored after it.
void begin_help(ExtrasProgram& p);
Result<void> on_help_key(ExtrasProgram& p);

// Record 1 of C2 read afresh: its first two characters when they are a drive letter and ":",
// else none (a damaged C2 then names no drive, and none of its bytes reach a command line).
Result<std::string> read_suite_drive(RecordFiles& records, int file_number);

// Record 1 of NC, read by both switchers' screens as they always did, though nothing uses the
// folder number (file 3, closed again).
Result<void> read_folder_number(ExtrasProgram& p);

// Runs a started program's command lines in order. When the command interpreter answers one
// on the screen ("Bad command or file name", "Invalid directory"), the answer stays readable
// for a moment before the screen is drawn again.
void run_program_lines(ExtrasProgram& p, std::initializer_list<std::string> lines);
// Runs one command line whose effect stays (a drive or CD command).
void run_command_line(ExtrasProgram& p, const std::string& line);

// Shows the failing file's message on row 25 and ends the program.
void handle_extras_error(ExtrasProgram& p, DosError error);

}  // namespace orvex::extras
