/*
 * Prints the top of a report page from freshly loaded header names and the current design. The
 * names stay in the program state for the caller to derive field kinds from, and the page number
 * is read here but not advanced.
 */
#include "reportgen/output/page_header.h"

#include <algorithm>

#include "platform/numbers/dos_numbers.h"
#include "platform/numbers/number_format.h"
#include "reportgen/output/printer_codes.h"
#include "reportgen/records/record_fields.h"

namespace orvex::reportgen {

// Length 11 gives 34.5 and so 34 blanks; beyond 80 characters the result is held at 0.
int heading_indent(int length) {
    return static_cast<int>(std::max<std::int64_t>(0, round_half_even(40.0 - length / 2.0)));
}

Result<void> print_page_header(ReportProgram& p, ReportPrinter& printer) {
    TRY(load_header_names(p.sys.records, p.state.header_names));
    const ReportDesign& design = p.state.design;
    auto print = [&](std::string_view bytes, LineEnd end) { return printer.print(bytes, end); };

    std::string line;
    line += printer_codes::emphasized_on;
    // The page before may have left condensed print on, and the heading is centred for 80 columns.
    line += printer_codes::condensed_off;
    TRY(print(line, LineEnd::Yes));

    line = "Page" + format_number(static_cast<std::int64_t>(p.state.page_number)) + std::string(53, ' ') + "Date " +
           p.console().date_text();
    TRY(print(line, LineEnd::Yes));
    TRY(print("", LineEnd::Yes));

    line = std::string(heading_indent(static_cast<int>(design.heading.size())), ' ') + design.heading;
    TRY(print(line, LineEnd::Yes));
    TRY(print(printer_codes::emphasized_off, LineEnd::No));

    if (design.print_type == PrintType::Condensed) {
        // The width is raised before the wider column line and the 130-character rule are printed.
        TRY(printer.set_line_width(132));
        TRY(print(printer_codes::condensed_on, LineEnd::Yes));
    }

    line.clear();
    for (int k : pick_numbers()) {
        int f = design.picks[k];
        // Stops at the first pick without a field or name.
        if (!is_field_number(f) || p.state.header_names[f].empty()) break;
        line += p.state.header_names[f];
        line.append(std::max(design.print_spacing[k], 0), ' ');
    }
    TRY(print(line, LineEnd::Yes));
    return print(std::string(design.print_type == PrintType::Condensed ? 130 : 80, '_'), LineEnd::Yes);
}

}  // namespace orvex::reportgen
