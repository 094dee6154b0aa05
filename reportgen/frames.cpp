// The three boxes of the layout screen and the frame of the work sheet (rows 16-25).

#include "platform/console/cp437.h"
#include "reportgen/layout.h"
#include "reportgen/screen_writes.h"

namespace orvex::reportgen {
namespace {

void draw_box(Console& c, int left, int inner_width) {
    const std::string block(1, glyph::FullBlock);
    write_at(c, 9, left, block + repeat(glyph::UpperHalfBlock, inner_width) + block, LineEnd::Yes);
    for (int row = 10; row <= 13; ++row) {
        write_at(c, row, left, block, LineEnd::Yes);
        write_at(c, row, left + inner_width + 1, block, LineEnd::Yes);
    }
    write_at(c, 14, left, block + repeat(glyph::LowerHalfBlock, inner_width) + block, LineEnd::Yes);
}

}  // namespace

void draw_layout_frames(ReportProgram& p) {
    Console& c = p.console();
    c.place_cursor(std::nullopt, std::nullopt, CursorShown::No);
    colours(c, 8, 0);
    draw_box(c, 22, 36);

    colours(c, 0, 1);
    write_at(c, 15, 4, repeat(glyph::MediumShade, 77), LineEnd::Yes);
    for (int row = 10; row <= 14; ++row)
        for (int column : {21, 60, 80}) write_at(c, row, column, std::string(1, glyph::MediumShade), LineEnd::Yes);
    // A gap in the shadow row under each box's left corner.
    write_at(c, 15, 22, "  ", LineEnd::Yes);
    write_at(c, 15, 61, "  ", LineEnd::Yes);

    colours(c, 8, 0);
    draw_box(c, 2, 17);
    draw_box(c, 61, 17);
}

void draw_sheet_header(ReportProgram& p) {
    Console& c = p.console();
    colours(c, 11, 1);
    c.place_cursor(16, 1);
    c.write_blanks(80);
    c.write("", LineEnd::Yes);

    colours(c, 0, 15);
    for (int row = 17; row <= 24; ++row) {
        c.place_cursor(row, 1);
        c.write_blanks(80);
    }
    write_at(c, 17, 65, "Date " + c.date_text(), LineEnd::Yes);
    write_at(c, 17, 2, "Page 1", LineEnd::Yes);

    const std::string& heading = p.state.design.heading;
    if (!heading.empty()) {
        int h = whole(static_cast<float>(heading.size()) / 2.0f);
        write_at(c, 19, 40 - h, heading, LineEnd::Yes);
    }
    write_at(c, 22, 2, repeat(glyph::BoxHorizontal, 78));

    colours(c, 11, 1);
    c.place_cursor(25, 1);
    c.write_blanks(80);
    write_at(c, 25, 1, "Use (");
    foreground(c, 15);
    c.write("ALT-A");
    foreground(c, 11);
    c.write(") for Rapid-Scan");
    write_at(c, 25, 61, "Use (");
    foreground(c, 15);
    c.write("ALT-Q");
    foreground(c, 11);
    c.write(") for help");
    c.place_cursor(25, 31);
    foreground(c, 15);
    c.write("ESC");
    foreground(c, 11);
    c.write("=Abort");

    if (p.state.design.print_type == 2) draw_condensed_mark(c);
    colours(c, 11, 0);
}

void draw_condensed_mark(Console& c) {
    colours(c, 0, 1);
    write_at(c, 25, 41, "--**{");
    foreground(c, 15);
    c.write("Condensed");
    foreground(c, 0);
    c.write("}**--");
}

}  // namespace orvex::reportgen
