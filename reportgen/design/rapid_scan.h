#pragma once
// Rapid-Scan: the folder's records one at a time on rows 16-25, from a start number the user
// types, without leaving the design screen. Started by Alt-A from the input stages that admit
// it; when it ends, the stage's own rows are drawn again and its input goes on.

#include "reportgen/report_program.h"

namespace orvex::reportgen {

// Shows the start prompt (resume RapidScanStart).
void start_rapid_scan(ReportProgram& p);
Result<void> on_rapid_scan_start_key(ReportProgram& p, Key key);
Result<void> on_rapid_scan_record_key(ReportProgram& p, Key key);
Result<void> on_rapid_scan_end_key(ReportProgram& p, Key key);

}  // namespace orvex::reportgen
