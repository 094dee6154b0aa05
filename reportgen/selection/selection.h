#pragma once
// Record selection: the All/Select prompt and the criteria dialogue.

#include <string_view>

#include "reportgen/report_program.h"

namespace orvex::reportgen {

// Entered when the picks are complete: draws the All/Select prompt (resume = AllSelect).
Result<void> start_selection(ReportProgram& p);
Result<void> on_all_select_key(ReportProgram& p, Key key);
// Enter in input stages 11, 12 and 13 (called by dispatch_key).
Result<void> on_selection_enter(ReportProgram& p);
Result<void> on_another_criterion_key(ReportProgram& p, Key key);

// The selection is complete: the program's top keeps the design and draws the output choice
// as the next step, run at once.
inline Result<void> to_output_choice(ReportProgram& p) {
    p.state.resume = Resume::OutputChoiceDraw;
    return {};
}

}  // namespace orvex::reportgen
