#pragma once
// A mailing label made from picks 1-6: one field per line, the last line holding three fields
// side by side with one blank between them. Fields are written as stored, whatever their kind.

#include <string>
#include <vector>

#include "reportgen/records/record_fields.h"
#include "reportgen/output/report_printer.h"
#include "reportgen/report_state.h"

namespace orvex::reportgen {

// The 3 or 4 label lines (`label lines` 1 or 2), without leading blanks or line ends.
std::vector<std::string> label_lines(const ReportDesign& design, const RecordFields& record);

// The printed label block: with Condensed Print a line holding SI first; every label line
// after one blank; then empty lines so that every label takes six printer lines.
Result<void> print_label_block(ReportPrinter& printer, const ReportDesign& design, const RecordFields& record);

}  // namespace orvex::reportgen
