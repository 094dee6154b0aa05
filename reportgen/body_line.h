#pragma once
// The body line of a Business Format report: the picked fields in pick order, each followed
// by its print spacing in blanks. Money and number fields are written by their pictures from
// the stored 8-byte double and added to the column totals; text fields at their full width.

#include <string>

#include "reportgen/printed_values.h"
#include "reportgen/record_fields.h"
#include "reportgen/report_state.h"

namespace orvex::reportgen {

// Appends one record's body line (without its line end) to `line`. Error 5 when a money or
// number field is narrower than 8 bytes; nothing is added to the totals then.
Result<void> append_body_line(std::string& line, const ReportDesign& design, const FieldKinds& kinds,
                              const RecordFields& record, ColumnTotals& totals);

}  // namespace orvex::reportgen
