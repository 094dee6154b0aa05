#pragma once
// The design screen: layout screen, menus, frames, work sheet, picks, label size and preview.

#include "reportgen/report_program.h"

namespace orvex::reportgen {

Result<void> show_layout_screen(ReportProgram& p);  // Enter on the heading
void draw_layout_frames(ReportProgram& p);
void draw_sheet_header(ReportProgram& p);
void draw_sheet_lines(ReportProgram& p);
void show_label_preview(ReportProgram& p);

// Menu moves and choices (input stages 1-4), called by dispatch_key.
Result<void> mark_next_menu_item(ReportProgram& p);
Result<void> choose_marked_item(ReportProgram& p);

// Picks: Enter in stage 9 (field number) and stage 6 (spacing).
Result<void> on_field_number_entered(ReportProgram& p);
Result<void> on_spacing_entered(ReportProgram& p);
Result<void> on_label_size_key(ReportProgram& p, Key key);
Result<void> on_labels_continue_key(ReportProgram& p, Key key);
Result<void> on_no_room_key(ReportProgram& p, Key key);

// check_memo_alarm: shows "Memo Alarm" with tones when the folder's alarm time has come.
Result<void> check_memo_alarm(ReportProgram& p);

}  // namespace orvex::reportgen
