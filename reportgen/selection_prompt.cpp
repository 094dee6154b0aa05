// The All/Select prompt: print every record, or only those that pass criteria.

#include "platform/console/cp437.h"
#include "reportgen/criteria_dialogue.h"
#include "reportgen/output.h"
#include "reportgen/selection.h"

namespace orvex::reportgen {

namespace {

// Sets only the foreground, so the background stays as the last two-colour call left it. The
// colour also stays set after the call, and plain writes that follow come out in it.
void write_in(Console& c, int fg, std::string_view text) {
    c.set_colours(fg);
    c.write(text);
}

}  // namespace

// Draws the whole prompt and returns without waiting; the answer arrives later as a key for
// `on_all_select_key`. The cursor is placed once for each run of text, and the pieces after it
// follow on from where the last one ended.
Result<void> start_selection(ReportProgram& p) {
    Console& c = p.console();
    c.set_colours(15, 1);
    for (int row = 17; row <= 25; ++row) {
        c.place_cursor(row, 1);
        c.write_blanks(80);
    }
    // The frame where the blinking pick mark may stand.
    c.set_colours(7, 0);
    c.place_cursor(2, 3);
    c.write(std::string(1, glyph::DoubleHorizontal));
    // The menu marks go.
    c.set_colours(15, 1);
    for (int row = 10; row <= 13; ++row) {
        c.place_cursor(row, 1);
        c.write(" ");
    }
    c.place_cursor(16, 1);
    c.write_blanks(80);

    // From here to the end the background is 0, as `write_in` changes only the foreground. Moving
    // this call below the first text would give the prompt the background of the cleared rows.
    c.set_colours(15, 0);
    c.place_cursor(10, 23);
    c.write_blanks(36);
    // The blanked strip runs from column 23 to 58, and the four letters in 39 to 42 leave 16
    // blanks on either side.
    c.place_cursor(10, 39);
    c.write("AN");
    write_in(c, 11, "D");
    write_in(c, 15, "S");

    c.place_cursor(11, 23, CursorShown::No);
    write_in(c, 15, "  Print (");
    write_in(c, 11, "A");
    write_in(c, 15, ")ll records or (");
    write_in(c, 11, "S");
    write_in(c, 15, ")elect  ");

    c.place_cursor(13, 23);
    write_in(c, 11, "         Press (");
    write_in(c, 15, "H");
    write_in(c, 11, ") for help  ");
    c.place_cursor(13, 57);
    c.write(" ");

    c.place_cursor(10, 3);
    // The three pieces come to 7 + 1 + 9 = 17 characters, columns 3 to 19, the same width as the
    // line below. Changing one piece means adjusting the blanks in another.
    write_in(c, 11, "      (");
    write_in(c, 15, "A");
    write_in(c, 11, ")ll      ");
    c.place_cursor(11, 3);
    // Written in colour 11, left set by the last `write_in`; the other panel lines depend on it in
    // the same way.
    c.write("By chooseing this");
    c.place_cursor(12, 3);
    c.write("one. ALL records ");
    c.place_cursor(13, 3);
    c.write("will be printed");

    c.place_cursor(10, 62);
    write_in(c, 11, "    (");
    write_in(c, 15, "S");
    write_in(c, 11, ")elect     ");
    c.place_cursor(11, 62);
    c.write("By chooseing this");
    c.place_cursor(12, 62);
    c.write("ONLY records you");
    c.place_cursor(13, 62);
    c.write("need are printed");

    p.state.resume = Resume::AllSelect;
    return {};
}

Result<void> on_all_select_key(ReportProgram& p, Key key) {
    Selection& s = p.state.selection;
    // D does not return: it sets the Ands mode and then runs on to the end of the function, where
    // the first field prompt is shown.
    if (key.is('D') || key.is('d')) {
        s.ands_mode = 1;
        s.mode = 2;
    }
    if (key.is('H') || key.is('h')) {
        // The help pages are not built yet: the key is refused and the prompt stays.
        s.ands_mode = 0;
        s.help_context = 0;
        p.console().beep();
        // The prompt is still on the screen, so waiting for another key is enough and nothing is
        // drawn again. `mode` is left alone, but an Ands mode set before is dropped.
        p.state.resume = Resume::AllSelect;
        return {};
    }
    if (key.is('A') || key.is('a')) {
        s.mode = 1;
        // The output choice is drawn at once, within this key's step, and its result is passed up.
        return draw_output_choice(p);
    }
    // Every key other than H and A arrives here, S and D included.
    s.mode = 2;
    Console& c = p.console();
    c.place_cursor(10, 23);
    c.write_blanks(36);
    draw_selection_panels(p);
    // Must be set before the dialogue starts, because the number says which criterion the entries
    // are stored in; the first is 1, not 0.
    s.criterion_number = 1;
    return show_field_prompt(p);
}

}  // namespace orvex::reportgen
