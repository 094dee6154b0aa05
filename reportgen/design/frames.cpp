// The three boxes of the layout screen and the frame of the work sheet (rows 16-25).

#include "platform/text/cp437.h"
#include "reportgen/design/design.h"
#include "reportgen/screen_writes.h"

namespace orvex::reportgen {
// Runs after the menus and the spacing text have been written, so the boxes are told to keep what
// is inside them.
void draw_layout_frames(ReportProgram& p) {
    Console& c = p.console();
    c.place_cursor(std::nullopt, std::nullopt, CursorShown::No);
    using Inside = ShadowedBox::Inside;
    draw_shadowed_box(c, {.top = 9, .left = 22, .inner_width = 36, .height = 6, .inside = Inside::Keep});
    draw_shadowed_box(c, {.top = 9, .left = 2, .inner_width = 17, .height = 6, .inside = Inside::Keep});
    draw_shadowed_box(c, {.top = 9, .left = 61, .inner_width = 17, .height = 6, .inside = Inside::Keep});
    // The gap in the shadow row under the middle and right boxes' left corners is blank in
    // the shadow's colours.
    c.set_colours(Colour::Black, Colour::Blue);
    write_at(c, 15, 22, "  ", LineEnd::Yes);
    write_at(c, 15, 61, "  ", LineEnd::Yes);
}

// The blank ground of each part is painted before its texts, which would otherwise be wiped. The
// colours are light cyan on black afterwards.
void draw_sheet_header(ReportProgram& p) {
    Console& c = p.console();
    colours(c, Colour::LightCyan, Colour::Blue);
    c.place_cursor(16, 1);
    c.write_blanks(80);
    c.write("", LineEnd::Yes);

    colours(c, Colour::Black, Colour::White);
    for (int row = 17; row <= 24; ++row) {
        c.place_cursor(row, 1);
        c.write_blanks(80);
    }
    write_at(c, 17, 65, "Date " + c.date_text(), LineEnd::Yes);
    write_at(c, 17, 2, "Page 1", LineEnd::Yes);

    const std::string& heading = p.state.design.heading;
    if (!heading.empty()) {
        // Half the heading's length is taken off column 40: a heading of 20 characters starts at
        // column 30 and ends at 49.
        int h = whole(static_cast<float>(heading.size()) / 2.0f);
        write_at(c, 19, 40 - h, heading, LineEnd::Yes);
    }
    write_at(c, 22, 2, repeat(glyph::BoxHorizontal, 78));

    colours(c, Colour::LightCyan, Colour::Blue);
    c.place_cursor(25, 1);
    c.write_blanks(80);
    // Writing the blanks moved the cursor, so it goes back before the first text.
    c.place_cursor(25, 1);
    write_lettered(c, "Use (ALT-A) for Rapid-Scan", {Colour::LightCyan, Colour::White});
    c.place_cursor(25, 61);
    write_lettered(c, "Use (ALT-Q) for help", {Colour::LightCyan, Colour::White});
    c.place_cursor(25, 31);
    write_two_coloured(c, {Colour::White, Colour::LightCyan}, {"ESC", "=Abort"});

    // The row has just been blanked, which removes an earlier mark, so it is drawn again here from
    // the chosen print type.
    if (p.state.design.print_type == PrintType::Condensed) draw_condensed_mark(c);
    colours(c, Colour::LightCyan, Colour::Black);
}

// The 19 characters end at column 59, between "ESC=Abort", which ends at 39, and the help text
// from 61.
void draw_condensed_mark(Console& c) {
    colours(c, Colour::Black, Colour::Blue);
    c.place_cursor(25, 41);
    write_two_coloured(c, {Colour::Black, Colour::White}, {"--**{", "Condensed", "}**--"});
}

}  // namespace orvex::reportgen
