// The choice between the screen and the printer after record selection.

#include "reportgen/output.h"

namespace orvex::reportgen {

Result<void> draw_output_choice(ReportProgram& p) {
    Console& c = p.console();
    c.set_colours(15, 1);
    for (int row = 1; row <= 25; ++row) {
        if (row == 9) row = 17;
        c.place_cursor(row, 1);
        c.write_blanks(80);
    }
    // Only the middle box and its shadow stay.
    for (int row = 9; row <= 15; ++row) {
        c.place_cursor(row, 1);
        c.write_blanks(21);
        c.place_cursor(row, 61);
        c.write_blanks(20);
    }
    c.set_colours(15, 0);
    c.place_cursor(10, 23);
    c.write_blanks(36);
    for (int row : {11, 13}) {
        c.place_cursor(row, 23);
        c.write_blanks(35);
    }
    c.place_cursor(11, 31);
    c.set_colours(11);
    c.write("(");
    c.set_colours(15);
    c.write("S");
    c.set_colours(11);
    c.write(")creen or (");
    c.set_colours(15);
    c.write("P");
    c.set_colours(11);
    c.write(")rinter");
    c.beep();
    p.state.resume = Resume::OutputChoice;
    return {};
}

Result<void> on_output_choice_key(ReportProgram& p, Key key) {
    if (key.is('P') || key.is('p')) {
        p.state.resume = Resume::RunPrintedReport;
        return {};
    }
    // The screen report is not built yet: S is refused like any other key.
    p.console().beep();
    p.state.resume = Resume::OutputChoice;
    return {};
}

}  // namespace orvex::reportgen
