#pragma once
// The body line of a Business Format report: the picked fields in pick order, each followed
// by its print spacing in blanks. Money and number fields are written by their pictures from
// the stored 8-byte double and added to the column totals; text fields at their full width.

#include <string>
#include <vector>

#include "reportgen/output/printed_values.h"
#include "reportgen/records/record_fields.h"
#include "reportgen/report_state.h"

namespace orvex::reportgen {

// The columns of a design's body line, worked out once per header load (the kinds come from
// the header names), so that each record's line is written in place in one pass.
class BodyLine {
public:
    BodyLine(const ReportDesign& design, const FieldKinds& kinds);

    // Appends one record's body line (without its line end) to `line`. Error 5 when a money
    // or number field is narrower than 8 bytes; nothing is added to the totals then.
    Result<void> append(std::string& line, const RecordFields& record, ColumnTotals& totals) const;

    // The same line and totals for a writer that shows each field apart from the blanks after
    // it (the screen report of selected records): where each field's text ends and where its
    // blanks end, in line order.
    struct Part {
        size_t field_end = 0;
        size_t blanks_end = 0;
    };
    Result<void> append_parts(std::string& line, const RecordFields& record, ColumnTotals& totals,
                              std::vector<Part>& parts) const;

private:
    struct Column {
        int field = 0;
        int pick = 0;
        FieldKind kind = FieldKind::Text;
        size_t spacing = 0;
    };
    Result<void> append_by_pictures(std::string& line, const RecordFields& record, ColumnTotals& totals) const;

    std::array<Column, last_pick> columns_{};
    int count_ = 0;
};

}  // namespace orvex::reportgen
