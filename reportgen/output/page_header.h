#pragma once
// The page header of a printed Business Format report: emphasized page and date line, the
// centred heading, the column line of header names and the rule under it.

#include "reportgen/output/report_printer.h"
#include "reportgen/report_program.h"

namespace orvex::reportgen {

// Loads the header names again (they decide every field's kind) and prints the header for
// `state.page_number`.
Result<void> print_page_header(ReportProgram& p, ReportPrinter& printer);

// The blanks in front of a heading of `length` characters: 40 - length / 2, halves to even.
int heading_indent(int length);

}  // namespace orvex::reportgen
