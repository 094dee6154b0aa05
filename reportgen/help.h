#pragma once
// The help display: a red panel over the upper right of the design screen with the page for
// what the user is doing, then, at any key, the repair of everything it covered and of the
// calling stage's prompt.

#include "reportgen/report_program.h"

namespace orvex::reportgen {

// Shows the page for the current input stage, or the ANDS page when the help context flag
// is set (the All/Select prompt); the caller's input goes on at `then` after the repair.
void show_help(ReportProgram& p, Resume then);
Result<void> on_help_page_key(ReportProgram& p, Key key);

}  // namespace orvex::reportgen
