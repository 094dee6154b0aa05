#pragma once
// The steps of entering criteria, one criterion at a time: the field to select on (input
// stage 11), the lowest value (12), the highest value (13), then "another?". The handlers are
// in criteria_dialogue.cpp, the screens they draw in criteria_screens.cpp.

#include "reportgen/report_program.h"

namespace orvex::reportgen {

// The side panels that explain selection, drawn before every field prompt.
void draw_selection_panels(ReportProgram& p);
// "Enter field to select on by #" and the entry of input stage 11. After a refused number the
// prompt line is written Again over the typed digits; the rest stays.
enum class FieldPrompt { Full, Again };
Result<void> show_field_prompt(ReportProgram& p, FieldPrompt form = FieldPrompt::Full);

// The widest value a criterion entry takes: the box holds 61 characters from column 19.
inline constexpr int widest_criterion_entry = 61;

// The low-value box for `field` of width w, with the banner of its name (entry in stage 12).
void show_low_value_entry(ReportProgram& p, int field, int w);
// The low value taken: its mark goes, and the high-value box opens (entry in stage 13).
void show_high_value_entry(ReportProgram& p, int w);
// The high value taken; `shown_low` (the low value as typed, when Enter came alone) goes into
// the high box. Then " Select on another name  ( Y - N )".
void show_another_question(ReportProgram& p, int w, const std::string* shown_low);

}  // namespace orvex::reportgen
