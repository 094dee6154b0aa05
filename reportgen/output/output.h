#pragma once
// Output: the screen-or-printer choice, the printed report and the screen report.

#include "reportgen/report_program.h"

namespace orvex::reportgen {

Result<void> draw_output_choice(ReportProgram& p);             // resume OutputChoiceDraw
Result<void> on_output_choice_key(ReportProgram& p, Key key);  // resume OutputChoice
Result<void> run_printed_report(ReportProgram& p);             // resume RunPrintedReport

// The screen report: its start and records to the first pause (resume RunScreenReport), the
// key at a pause, at the end of records (then the totals screen) and at the totals.
Result<void> run_screen_report(ReportProgram& p);
Result<void> on_screen_pause_key(ReportProgram& p, Key key);
Result<void> on_end_of_records_key(ReportProgram& p, Key key);
Result<void> on_totals_key(ReportProgram& p, Key key);

}  // namespace orvex::reportgen
