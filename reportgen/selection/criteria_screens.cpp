// What the criteria dialogue draws: the panels, the field prompt, the two value boxes and the
// question for another criterion.

#include <algorithm>

#include "folderstore/folder_layout.h"
#include "platform/text/cp437.h"
#include "platform/numbers/dos_numbers.h"
#include "reportgen/selection/criteria_dialogue.h"
#include "reportgen/key_input.h"
#include "reportgen/screen_writes.h"

namespace orvex::reportgen {

namespace {

// The ◄ after an entry of w characters, where the box has room for it.
void entry_mark(Console& c, int row, int w, char mark) {
    // Entries start at column 19, so column w + 19 is the first one after a full entry: w = 10
    // puts the mark in column 29. A width of 62 would need column 81, past the screen's edge, so
    // nothing is written then.
    if (w + 19 > 80) return;
    c.place_cursor(row, w + 19);
    write_char(c, mark);
}

// A box of 64 columns, 17 to 80, over three rows.
void criterion_box(Console& c, int top) {
    write_at(c, top, 17, glyph::BoxTopLeft + repeat(glyph::BoxHorizontal, 62) + glyph::BoxTopRight);
    // Only the two side cells of the middle row are written. The callers put the entry mark in
    // that row before they draw the box, and it survives because nothing between the sides is
    // touched.
    write_char_at(c, top + 1, 17, glyph::BoxVertical);
    write_char_at(c, top + 1, 80, glyph::BoxVertical);
    // Only the high-value box (top 23) reaches row 25. The blanks cover columns 1 to 36 and the
    // border starts at 17, so blanking after the border would cut away its left part.
    if (top + 2 == 25) blanks_at(c, 25, 1, 36);
    write_at(c, top + 2, 17, glyph::BoxBottomLeft + repeat(glyph::BoxHorizontal, 62) + glyph::BoxBottomRight);
}

// The box, not the field, limits long values: a width of 10 gives 10, a width of 70 gives 61,
// which fills columns 19 to 79 and stops before the right side at 80. The dialogue pads the typed
// text to the field's full width afterwards.
int entry_maximum(int w) { return std::min(w, widest_criterion_entry); }

}  // namespace

// Has to run before `show_field_prompt`: it blanks rows 17 to 25, which removes the value boxes of
// the criterion before, and the prompt then draws its band on row 17.
void draw_selection_panels(ReportProgram& p) {
    Console& c = p.console();
    c.set_colours(Colour::LightCyan, Colour::Black);
    for (int row = 17; row <= 25; ++row) blanks_at(c, row, 1, 80);
    write_at(c, 10, 3, " Select a field, ");
    write_at(c, 11, 3, " then TYPE in the");
    write_at(c, 12, 3, " word or # your  ");
    write_at(c, 13, 3, std::string(" looking for.   ") + glyph::TriangleRight);
    write_at(c, 10, 62, " Orvex:Base will ");
    write_at(c, 11, 62, " find the word or");
    write_at(c, 12, 62, " # and print ONLY");
    write_at(c, 13, 62, " those records.  ");
    // The blinking mark stands in the top frame while a field is being chosen;
    // `show_low_value_entry` puts the frame character back.
    c.set_colours(blinking(Colour::Yellow), Colour::Black);
    write_at(c, 2, 3, "#");
    c.set_colours(Colour::LightCyan, Colour::Black);
}

// Again skips the clearing and the band on row 17, which are still on the screen after a refused
// number. Both forms begin a new entry, so the refused digits are gone from the state as well as
// from the screen.
Result<void> show_field_prompt(ReportProgram& p, FieldPrompt form) {
    Console& c = p.console();
    if (form == FieldPrompt::Full) {
        c.place_cursor(std::nullopt, std::nullopt, CursorShown::No);
        c.set_colours(Colour::LightCyan);
        blanks_at(c, 13, 24, 34);
        c.set_colours(Colour::DarkGrey);
        write_at(c, 17, 1, repeat(glyph::UpperHalfBlock, 80));
    }
    c.place_cursor(11, 24);
    // The text is laid out around the entry: 28 characters from column 24 put the # in column 52
    // and the triangles in 54 and 57. The two blanks between them are the entry's columns 55 and
    // 56, so writing this line again also rubs out what was typed.
    write_two_coloured(
        c,
        {Colour::White, Colour::Yellow},
        {"Enter field to select on by ", "#", std::string{' ', glyph::TriangleRight, ' ', ' ', glyph::TriangleLeft}});
    c.place_cursor(13, 23);
    write_lettered(c, "         Press (H) for Help  ", {Colour::LightCyan, Colour::White});

    // Two characters are enough for the highest number a criterion can hold, 21.
    begin_entry(p, InputStage::SelectField, 11, 55, 2);
    return {};
}

// `field` indexes `working_names`, so the name must be in place before the call; for the date area
// `on_field_entered` stores "Date" first. `w` is the unscaled width, and the two later steps must
// be given the same one, because they find the entry mark by it.
void show_low_value_entry(ReportProgram& p, int field, int w) {
    Console& c = p.console();
    ReportState& st = p.state;
    blanks_at(c, 11, 24, 34);
    c.set_colours(Colour::White, Colour::Black);
    write_at(c, 11, 35, "Working with");

    c.set_colours(Colour::Red);
    blanks_at(c, 13, 23, 29);
    std::string name = trim_trailing_blanks(st.working_names[field]);
    int length = static_cast<int>(name.size());
    // Centres the banner, whose two ornaments take 12 columns beside the name. "Date" makes 16, so
    // it starts at 41 - 8 = 33 and ends at 48. The clamp keeps a very long name from starting left
    // of column 1.
    int start = static_cast<int>(std::clamp<std::int64_t>(round_half_even(41 - (length + 12) / 2.0), 1, 80));
    c.place_cursor(13, start);
    write_two_coloured(c, {Colour::Red, Colour::LightCyan}, {"---**{", name, "}**---"});

    c.set_colours(Colour::LightCyan);
    write_at(c, 10, 3, "  By lowest name ");
    write_at(c, 12, 3, "   ( A ) = Low   ");
    write_at(c, 13, 3, "   ( Z ) = High  ");
    blanks_at(c, 11, 3, 17);
    write_at(c, 10, 62, "With date, if you");
    write_at(c, 11, 62, "start at 03-01-89");
    write_at(c, 12, 62, "and end, 03-31-89");
    write_at(c, 13, 62, "(1) Mo.is printed");

    c.set_colours(Colour::LightGrey, Colour::Black);
    write_char_at(c, 2, 3, glyph::DoubleHorizontal);
    c.set_colours(Colour::White, Colour::Black);
    // The rows of both value boxes are blanked before anything is drawn in them; done later, this
    // would wipe the entry mark on row 20.
    blanks_at(c, 20, 19, 61);
    blanks_at(c, 24, 2, 79);
    blanks_at(c, 22, 17, 63);
    blanks_at(c, 23, 2, 79);
    blanks_at(c, 25, 17, 64);

    if (st.selection.ands_mode == AndsMode::On) {
        c.set_colours(Colour::LightGrey);
        write_at(c, 17, 1, "Ands");
    }
    c.set_colours(Colour::Red);
    write_at(c, 18, 70, "Count =");
    c.set_colours(Colour::LightGrey);
    // The number goes where the cursor stands after "Count =", so nothing that moves the cursor
    // may come between the two writes.
    c.write_number(static_cast<std::int64_t>(st.selection.criterion_number));

    c.set_colours(Colour::LightCyan);
    entry_mark(c, 20, w, glyph::TriangleLeft);
    c.set_colours(Colour::Green);
    write_at(c, 20, 2, " Starting with");
    c.set_colours(Colour::White);
    write_at(c, 18, 19, "Type in lowest name or #");
    criterion_box(c, 19);

    begin_entry(p, InputStage::LowValue, 20, 19, entry_maximum(w));
}

void show_high_value_entry(ReportProgram& p, int w) {
    Console& c = p.console();
    // Blanks the mark at the same w + 19 where the low entry drew it. The low box and its value
    // stay on the screen above the new box.
    entry_mark(c, 20, w, ' ');
    c.set_colours(Colour::LightCyan);
    entry_mark(c, 24, w, glyph::TriangleLeft);
    c.set_colours(Colour::Red);
    write_at(c, 24, 2, "   Ending with");
    c.set_colours(Colour::White);
    write_at(c, 22, 19, "Now type in highest name or #");
    c.set_colours(Colour::Yellow);
    write_at(c, 22, 61, "Press ENTER for same");
    c.set_colours(Colour::White);
    criterion_box(c, 23);

    begin_entry(p, InputStage::HighValue, 24, 19, entry_maximum(w));
}

void show_another_question(ReportProgram& p, int w, const std::string* shown_low) {
    Console& c = p.console();
    entry_mark(c, 24, w, ' ');
    // Null means that a high value was typed and already stands in the box. Otherwise the box is
    // empty and gets the low value as typed, not the upper-cased and padded form kept in the
    // criterion.
    if (shown_low) {
        c.set_colours(Colour::LightCyan);
        write_at(c, 24, 19, *shown_low);
    }
    blanks_at(c, 12, 35, 13);
    blanks_at(c, 13, 25, 32);
    c.place_cursor(11, 24, CursorShown::No);
    c.set_colours(Colour::Red);
    c.beep();
    // These 34 characters cover columns 24 to 57 of row 11 and so also replace "Working with",
    // which began at column 35.
    c.write(" Select on another name  ( Y - N )");
    c.set_colours(Colour::LightCyan);
    // The next key goes to `on_another_criterion_key`: Y opens another criterion while there is
    // room for one, and any other key completes the selection.
    p.state.resume = Resume::AnotherCriterion;
}

}  // namespace orvex::reportgen
