#pragma once
// The totals that end a Business Format report, printed or on the screen: which picks have a
// place in the list, and the exact total each money or number pick shows. Both outputs list
// the same picks with the same totals, so the screen and the paper never disagree.

#include <string>

#include "reportgen/output/printed_values.h"
#include "reportgen/report_state.h"

namespace orvex::reportgen {

// Every pick of a field the folder has, a field picked twice and picks beyond the folder's
// number of fields included; a pick of 0 (or of a field of width 0) has no place.
inline bool has_totals_place(const ReportState& s, int pick) {
    const int f = s.design.picks[pick];
    return is_field_number(f) && s.layout.widths[f] > 0;
}

// The total of a money or number pick by its total picture.
inline std::string total_text(FieldKind kind, const ColumnTotals& totals, int pick) {
    return totals.format(pick, total_picture(kind));
}

}  // namespace orvex::reportgen
