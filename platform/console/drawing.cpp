/*
 * Draws text, two-coloured text and shadowed boxes by placing the console's cursor, setting its
 * colours and writing. Cursor and colours are state shared by all these calls: what one function
 * leaves set, the next write uses. Rows and columns count from 1. Nothing here flushes, so a
 * drawing is shown only when the console next sends its frame.
 */
#include "platform/console/drawing.h"

#include <algorithm>

#include "platform/text/cp437.h"

namespace orvex {

namespace {

// A write that ends a row: with a line end, except on row 25, where a line end would scroll
// the screen.
LineEnd row_end(int row) { return row == Screen::rows ? LineEnd::No : LineEnd::Yes; }

// The ▒ right of a frame row, where the screen has room for it.
void right_shadow(Console& c, const ShadowedBox& box, int row) {
    // A box ending in column 79 gets its shadow in column 80; one ending in column 80 gets none,
    // and colours and cursor stay as they were.
    if (box.right() >= Screen::columns) return;
    c.set_colours(Colour::Black, Colour::Blue);
    write_char_at(c, row, box.right() + 1, glyph::MediumShade, row_end(row));
}

}  // namespace

void write_char(Console& c, char ch, LineEnd line_end) { c.write(std::string_view(&ch, 1), line_end); }

void write_char_at(Console& c, int row, int column, char ch, LineEnd line_end) {
    c.place_cursor(row, column);
    write_char(c, ch, line_end);
}

void write_at(Console& c, int row, int column, std::string_view text, LineEnd line_end) {
    c.place_cursor(row, column);
    c.write(text, line_end);
}

void blanks_at(Console& c, int row, int column, int count) {
    c.place_cursor(row, column);
    c.write_blanks(count);
}

// The colours stay set after the call.
void blanks_at(Console& c, int row, int column, int count, Colour fg, Colour bg) {
    c.set_colours(fg, bg);
    blanks_at(c, row, column, count);
}

// Text inside parentheses is highlighted, the parentheses themselves are not: "(A)dd" is written
// as "(" normal, "A" highlighted, ")dd" normal. An unclosed "(" highlights the rest.
void write_lettered(Console& c, std::string_view text, TwoColours colours, LineEnd line_end) {
    auto part = [&c](Colour fg, std::string_view bytes) {
        if (bytes.empty()) return;
        c.set_colours(fg);
        c.write(bytes);
    };
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find('(', at);
        if (open == std::string_view::npos) {
            part(colours.normal, text.substr(at));
            break;
        }
        part(colours.normal, text.substr(at, open + 1 - at));  // the "(" with the text before it
        size_t close = text.find(')', open + 1);
        if (close == std::string_view::npos) {
            part(colours.highlight, text.substr(open + 1));
            break;
        }
        part(colours.highlight, text.substr(open + 1, close - open - 1));
        // Always moves forward, since close lies beyond open, so the loop ends.
        at = close;  // the ")" opens the next normal part
    }
    // Written separately because the loop doesn't know which part will be the last; it also ends
    // the row when the text is empty.
    if (line_end == LineEnd::Yes) c.write("", LineEnd::Yes);
}

// Parts alternate, starting with normal. An empty part still switches the colour, so an empty
// first part makes the text begin highlighted.
void write_two_coloured(Console& c, TwoColours colours, std::initializer_list<std::string_view> parts,
                        LineEnd line_end) {
    bool highlighted = false;
    for (std::string_view part : parts) {
        c.set_colours(highlighted ? colours.highlight : colours.normal);
        c.write(part);
        highlighted = !highlighted;
    }
    if (line_end == LineEnd::Yes) c.write("", LineEnd::Yes);
}

void draw_box(Console& c, const ShadowedBox& box) {
    const int inner = std::max(box.inner_width, 0);
    c.set_colours(Colour::DarkGrey, Colour::Black);
    // The top row has no shadow at its right; the shadow begins one row lower.
    write_at(c,
             box.top,
             box.left,
             glyph::FullBlock + repeat(glyph::UpperHalfBlock, inner) + glyph::FullBlock,
             row_end(box.top));
    for (int row = box.top + 1; row < box.bottom(); ++row) {
        // Set again for each row, because right_shadow leaves black on blue behind.
        c.set_colours(Colour::DarkGrey, Colour::Black);
        if (box.inside == ShadowedBox::Inside::Blank) {
            write_at(c, row, box.left, glyph::FullBlock + repeat(' ', inner) + glyph::FullBlock);
        } else {
            // Only the two sides are written, so whatever already stands inside the box is kept.
            write_char_at(c, row, box.left, glyph::FullBlock);
            write_char_at(c, row, box.right(), glyph::FullBlock);
        }
        right_shadow(c, box, row);
    }
    c.set_colours(Colour::DarkGrey, Colour::Black);
    write_at(c, box.bottom(), box.left, glyph::FullBlock + repeat(glyph::LowerHalfBlock, inner) + glyph::FullBlock);
    right_shadow(c, box, box.bottom());
    // Gives the same closing colours whether or not the shadow had room.
    c.set_colours(Colour::Black, Colour::Blue);
}

void draw_box_shadow(Console& c, const ShadowedBox& box) {
    const int row = box.bottom() + 1;
    if (row > Screen::rows) return;
    // A shadow_left of 0 or less selects the default start, two columns in from the left edge.
    const int from = box.shadow_left > 0 ? box.shadow_left : box.left + 2;
    const int to = std::min(box.right() + 1, Screen::columns);
    c.set_colours(Colour::Black, Colour::Blue);
    // Both ends count: a box from column 10 to 60 is shadowed from 12 to 61, which is 50 cells.
    write_at(c, row, from, repeat(glyph::MediumShade, to - from + 1), row_end(row));
}

void draw_shadowed_box(Console& c, const ShadowedBox& box) {
    draw_box(c, box);
    draw_box_shadow(c, box);
}

}  // namespace orvex
