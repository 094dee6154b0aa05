// The All/Select prompt: print every record, or only those that pass criteria.

#include "platform/text/cp437.h"
#include "platform/console/drawing.h"
#include "reportgen/selection/criteria_dialogue.h"
#include "reportgen/help.h"
#include "reportgen/selection/selection.h"

namespace orvex::reportgen {

Result<void> start_selection(ReportProgram& p) {
    Console& c = p.console();
    c.set_colours(Colour::White, Colour::Blue);
    // The lower rows are cleared in the blue of the screen; the prompt's own lines are written on
    // black further down, after the colours change.
    for (int row = 17; row <= 25; ++row) blanks_at(c, row, 1, 80);
    // The frame where the blinking pick mark may stand.
    c.set_colours(Colour::LightGrey, Colour::Black);
    write_char_at(c, 2, 3, glyph::DoubleHorizontal);
    // The menu marks go.
    c.set_colours(Colour::White, Colour::Blue);
    for (int row = 10; row <= 13; ++row) write_at(c, row, 1, " ");
    blanks_at(c, 16, 1, 80);

    blanks_at(c, 10, 23, 36, Colour::White, Colour::Black);
    c.place_cursor(10, 39);
    // The D stands out because it is a key of this prompt, though the line below names only A and
    // S.
    write_two_coloured(c, {Colour::White, Colour::LightCyan}, {"AN", "D", "S"});

    c.place_cursor(11, 23, CursorShown::No);
    write_lettered(c, "  Print (A)ll records or (S)elect  ", {Colour::White, Colour::LightCyan});

    c.place_cursor(13, 23);
    write_lettered(c, "         Press (H) for help  ", {Colour::LightCyan, Colour::White});
    write_at(c, 13, 57, " ");

    c.place_cursor(10, 3);
    write_lettered(c, "      (A)ll      ", {Colour::LightCyan, Colour::White});
    write_at(c, 11, 3, "By chooseing this");
    write_at(c, 12, 3, "one. ALL records ");
    write_at(c, 13, 3, "will be printed");

    c.place_cursor(10, 62);
    write_lettered(c, "    (S)elect     ", {Colour::LightCyan, Colour::White});
    write_at(c, 11, 62, "By chooseing this");
    write_at(c, 12, 62, "ONLY records you");
    write_at(c, 13, 62, "need are printed");

    p.state.resume = Resume::AllSelect;
    return {};
}

// H and A return early; any other key, not just S, goes on to the criteria.
Result<void> on_all_select_key(ReportProgram& p, Key key) {
    Selection& s = p.state.selection;
    // There is no return here: D sets the Ands mode and then falls through to the field prompt as
    // S does. Pressing S leaves `ands_mode` as it was.
    if (key.is('D') || key.is('d')) {
        s.ands_mode = AndsMode::On;
        s.mode = SelectionMode::Select;
    }
    if (key.is('H') || key.is('h')) {
        // Asking for help drops an Ands mode set earlier, so D has to be pressed after the help,
        // not before it.
        s.ands_mode = AndsMode::Off;
        s.help_context = HelpContextFlag::AllSelect;
        show_help(p, Resume::AllSelect);
        return {};
    }
    if (key.is('A') || key.is('a')) {
        s.mode = SelectionMode::All;
        // Only the mode and the resume point change here; criteria already stored stay in the
        // state, so the mode is what tells that all records are wanted.
        return to_output_choice(p);
    }
    s.mode = SelectionMode::Select;
    Console& c = p.console();
    c.place_cursor(10, 23);
    // Takes the ANDS line away, columns 23 to 58. `draw_selection_panels` would leave it standing,
    // since on row 10 it writes only the side panels.
    c.write_blanks(36);
    draw_selection_panels(p);
    // Criteria count from 1. The low-value screen shows this number, and each Y to the question
    // for another criterion raises it by one.
    s.criterion_number = 1;
    return show_field_prompt(p);
}

}  // namespace orvex::reportgen
