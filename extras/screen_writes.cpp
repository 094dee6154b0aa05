/*
 * Draws text, blanks, two-coloured lines and shadowed boxes by placing the cursor and writing from
 * there. The helpers that take only a position write in whatever colours are set, so the caller
 * sets them beforehand; the two-coloured line and the box set their own and leave the last one in
 * force.
 */
#include "extras/screen_writes.h"

#include "platform/console/cp437.h"

namespace orvex::extras {

void write_at(Console& c, int row, int column, std::string_view text, LineEnd line_end) {
    c.place_cursor(row, column);
    c.write(text, line_end);
}

void write_char_at(Console& c, int row, int column, char ch, LineEnd line_end) {
    write_at(c, row, column, std::string_view(&ch, 1), line_end);
}

void blanks_at(Console& c, int row, int column, int count) {
    c.place_cursor(row, column);
    c.write_blanks(count);
}

void write_two_coloured(Console& c, TwoColours colours, std::initializer_list<std::string_view> parts,
                        LineEnd line_end) {
    bool highlighted = false;
    for (std::string_view part : parts) {
        c.set_colours(highlighted ? colours.highlight : colours.normal);
        c.write(part);
        highlighted = !highlighted;
    }
    // The line end is written apart, after the last part, so it does not depend on how many parts
    // there are.
    if (line_end == LineEnd::Yes) c.write("", LineEnd::Yes);
}

// With top 12, left 21, inner width 38 and height 3, the frame spans columns 21-60 and rows 12-14.
// The shadow is then column 61 on rows 13 and 14, and row 15 from column 23 to 61, which is 62 -
// 23 = 39 glyphs.
void draw_shadowed_box(Console& c, const ShadowedBox& box) {
    // Row 25 takes no line end: it would scroll the screen.
    auto row_end = [](int row) { return row == Screen::rows ? LineEnd::No : LineEnd::Yes; };
    c.set_colours(8, 0);
    write_at(c, box.top, box.left,
             glyph::FullBlock + repeat(glyph::UpperHalfBlock, box.inner_width) + glyph::FullBlock);
    for (int row = box.top + 1; row <= box.bottom(); ++row) {
        // Set again on each row because the shadow glyph of the row before changed the colours.
        c.set_colours(8, 0);
        if (row == box.bottom()) {
            write_at(c, row, box.left,
                     glyph::FullBlock + repeat(glyph::LowerHalfBlock, box.inner_width) + glyph::FullBlock);
        } else {
            write_char_at(c, row, box.left, glyph::FullBlock);
            write_char_at(c, row, box.right(), glyph::FullBlock);
        }
        c.set_colours(0, 1);
        write_char_at(c, row, box.right() + 1, glyph::MediumShade, row_end(row));
    }
    const int shadow_row = box.bottom() + 1;
    const int from = box.shadow_left > 0 ? box.shadow_left : box.left + 2;
    write_at(c, shadow_row, from, repeat(glyph::MediumShade, box.right() + 2 - from), row_end(shadow_row));
}

}  // namespace orvex::extras
