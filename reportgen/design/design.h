#pragma once
// The design screen: layout screen, menus, frames, work sheet, picks, label size and preview.

#include <string>
#include <string_view>

#include "reportgen/report_program.h"

namespace orvex::reportgen {

Result<void> show_layout_screen(ReportProgram& p);  // Enter on the heading
void draw_layout_frames(ReportProgram& p);
// The field list of the layout screen: numbers and working names from `first_field` on, and
// the widths given (the working widths, or those of CT2 when the help display repairs it).
void draw_field_names(ReportProgram& p, int first_field);
void draw_field_widths(ReportProgram& p, const PerField<float>& widths);
// The spacing box's text beside the menus, in 4 on 0, its entry marks followed by
// `blanks_after` blanks (colours 7 on 0 afterwards).
void draw_spacing_box_text(Console& c, int blanks_after);
void draw_sheet_header(ReportProgram& p);
void draw_sheet_lines(ReportProgram& p);
void show_label_preview(ReportProgram& p);
// "--**{Condensed}**--" at row 25, column 41, in 0 on 1 with the word in 15.
void draw_condensed_mark(Console& c);

// Menu moves and choices (input stages 1-4), called by dispatch_key. An up or down key only
// switches between the two items of a menu.
Result<void> mark_regular_print(ReportProgram& p);
Result<void> mark_condensed_print(ReportProgram& p);
Result<void> mark_business_format(ReportProgram& p);  // also shows the format menu the first time
Result<void> mark_mail_format(ReportProgram& p);
Result<void> choose_marked_item(ReportProgram& p);
// One menu line at row, column 3: the label ("1.", "A.") in 15, the item's 15-character text
// in 11 when marked, in 4 when not, on 0.
void draw_menu_item(Console& c, int row, std::string_view label, std::string_view text, bool marked);
// The blinking ◄ and "To select use PgUp, PgDn" / "Then press ENTER" beside a menu, from `row`.
void draw_menu_instruction(Console& c, int row);

// Picks. pick_fields starts them after Business Format (or after the label size); Enter in
// stage 9 (field number) and stage 6 (spacing) continue the pick in progress.
Result<void> pick_fields(ReportProgram& p);
Result<void> on_field_number_entered(ReportProgram& p);
Result<void> on_spacing_entered(ReportProgram& p);
Result<void> next_pick(ReportProgram& p);  // the next pick, or record selection after pick 21
// The line check of Business Format: the two-line flag, "NO ROOM" or the redrawn sheet.
Result<void> check_sheet_line(ReportProgram& p);
Result<void> on_no_room_key(ReportProgram& p, Key key);
Result<void> on_labels_continue_key(ReportProgram& p, Key key);
// The prompt lines of the picks, as the help display writes them again too: "Just ENTER on
// empty line to STOP" at the cursor; "Enter # to print" with its ► ◄ on row 10; "Just press
// ENTER for (1) auto space" on row 10 with the blinking ► of the spacing entry.
void draw_stop_line(Console& c);
void draw_field_number_line(Console& c);
void draw_auto_space_line(Console& c);

// The line of the work sheet that the picks so far make: each working name followed by its
// sheet spacing in blanks.
std::string sheet_name_line(const ReportState& s);

// Mail Format: the (3) or (4) line labels question, then the picks.
Result<void> choose_label_size(ReportProgram& p);
Result<void> on_label_size_key(ReportProgram& p, Key key);

// check_memo_alarm: shows "Memo Alarm" with tones when the folder's alarm time has come.
Result<void> check_memo_alarm(ReportProgram& p);

}  // namespace orvex::reportgen
