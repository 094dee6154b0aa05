#pragma once
// The steps of entering criteria, one criterion at a time: the field to select on (input
// stage 11), the lowest value (12), the highest value (13), then "another?".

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

}  // namespace orvex::reportgen
