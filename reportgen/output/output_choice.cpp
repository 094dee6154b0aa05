// The choice between the screen and the printer after record selection.

#include "reportgen/output/output.h"

#include "platform/console/drawing.h"

namespace orvex::reportgen {

Result<void> draw_output_choice(ReportProgram& p) {
    Console& c = p.console();
    c.set_colours(Colour::White, Colour::Blue);
    for (int row = 1; row <= 25; ++row) {
        // Jumps from row 8 to row 17, leaving rows 9 to 16 to the box and its shadow.
        if (row == 9) row = 17;
        blanks_at(c, row, 1, 80);
    }
    // Only the middle box and its shadow stay.
    for (int row = 9; row <= 15; ++row) {
        // Clears both sides of the box, so columns 22 to 60 remain.
        blanks_at(c, row, 1, 21);
        blanks_at(c, row, 61, 20);
    }
    blanks_at(c, 10, 23, 36, Colour::White, Colour::Black);
    for (int row : {11, 13}) blanks_at(c, row, 23, 35);
    c.place_cursor(11, 31);
    write_lettered(c, "(S)creen or (P)rinter", {Colour::LightCyan, Colour::White});
    c.beep();
    p.state.resume = Resume::OutputChoice;
    return {};
}

Result<void> on_output_choice_key(ReportProgram& p, Key key) {
    if (key.is('P') || key.is('p')) {
        // Only the next step is set here; the report itself runs when the loop resumes there.
        p.state.resume = Resume::RunPrintedReport;
        return {};
    }
    if (key.is('S') || key.is('s')) {
        p.state.resume = Resume::RunScreenReport;
        return {};
    }
    // Any other key beeps and waits again, without drawing the choice anew.
    p.console().beep();
    p.state.resume = Resume::OutputChoice;
    return {};
}

}  // namespace orvex::reportgen
