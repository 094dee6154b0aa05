/*
 * Builds one record's line from the design's picks and holds the numeric results back until no
 * field can fail any more.
 */
#include "reportgen/body_line.h"

#include <algorithm>

#include "platform/dos_numbers.h"

namespace orvex::reportgen {

Result<void> append_body_line(std::string& line, const ReportDesign& design, const FieldKinds& kinds,
                              const RecordFields& record, ColumnTotals& totals) {
    // The totals change only once the whole line has been made.
    std::array<std::int64_t, 22> printed{};
    for (int k = 1; k <= 21; ++k) {
        int f = design.picks[k];
        // The range test comes first because it guards the index into the record; a pick of 0 is
        // the usual end mark.
        if (f < 1 || f > 21 || record.text[f].empty()) break;  // the list of picks ends here
        FieldKind kind = kinds[f];
        if (is_numeric(kind)) {
            auto value = double_from_field(record.text[f]);
            if (!value) return std::unexpected(value.error());
            printed[k] = append_value(line, kind, *value);
        } else {
            line += record.text[f];
        }
        // A negative spacing would turn into a huge unsigned count, so it is raised to 0.
        line.append(std::max(design.print_spacing[k], 0), ' ');
    }
    for (int k = 1; k <= 21; ++k)
        if (printed[k] != 0) totals.add(k, printed[k]);
    return {};
}

}  // namespace orvex::reportgen
