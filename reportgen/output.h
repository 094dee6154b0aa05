#pragma once
// Output: the screen-or-printer choice, the printed report and the printed label block.

#include "reportgen/report_program.h"

namespace orvex::reportgen {

Result<void> draw_output_choice(ReportProgram& p);             // resume OutputChoiceDraw
Result<void> on_output_choice_key(ReportProgram& p, Key key);  // resume OutputChoice
Result<void> run_printed_report(ReportProgram& p);             // resume RunPrintedReport

}  // namespace orvex::reportgen
