/*
 * Draws the red switcher box with its shadow and writes the ten list entries into it.
 * draw_switcher_frame paints the whole box, later writes deliberately covering earlier ones, and
 * ends with the smaller pieces. Those pieces are separate functions because the return from help
 * repaints them alone. Place k is on row 7 + k throughout, and the inside of the box is columns
 * 24-55.
 */
#include "extras/switcher_frame.h"

#include <string>

#include "platform/console/drawing.h"
#include "platform/text/cp437.h"

namespace orvex::extras {

namespace {
const std::string full_block(1, glyph::FullBlock);
}  // namespace

// Both forms span columns 23-56: the 25 half blocks, "H=Help" and one more half block make the
// same 32 columns as the plain border, so either can be drawn over the other.
void draw_bottom_border(Console& c, BottomBorder border) {
    c.set_colours(Colour::White, Colour::Red);
    if (border == BottomBorder::Plain)
        write_at(c, 20, 23, full_block + repeat(glyph::LowerHalfBlock, 32) + full_block);
    else
        write_at(
            c, 20, 23, full_block + repeat(glyph::LowerHalfBlock, 25) + "H=Help" + glyph::LowerHalfBlock + full_block);
}

void draw_frame_foot(Console& c) {
    c.set_colours(Colour::White, Colour::Red);
    write_at(c, 18, 24, repeat(glyph::DoubleHorizontal, 32));
    c.place_cursor(19, 25);
    write_lettered(c, "(A)DD PROGRAM OR (R)UN PROGRAM ", {Colour::Black, Colour::White});
}

// " 1." starts at column 25 and " 10." at column 24, so every number ends at column 27. With 28
// blanks after it a row is cleared up to column 55, the last one inside the frame.
void draw_place_numbers(Console& c, int blanks_after) {
    c.set_colours(Colour::Black, Colour::Red);
    for (int place = 1; place <= 9; ++place) {
        write_at(c, 7 + place, 25, " " + std::to_string(place) + ".");
        c.write_blanks(blanks_after);
    }
    write_at(c, 17, 24, " 10.");
    c.write_blanks(blanks_after);
}

void draw_switcher_frame(Console& c, BottomBorder border) {
    c.set_colours(Colour::DarkGrey, Colour::Red, Colour::Blue);
    for (int row = 8; row <= 19; ++row) blanks_at(c, row, 24, 32);
    c.set_colours(Colour::Black, Colour::Blue);
    for (int row = 19; row <= 21; ++row) write_char_at(c, row, 57, glyph::MediumShade);
    c.set_colours(Colour::White, Colour::Red);
    write_at(c, 6, 30, "[ PROGRAM SWITCHER ]");
    c.set_colours(Colour::Black, Colour::Blue);
    // Goes to column 50, where the 20-character title has left the cursor.
    write_char(c, glyph::MediumShade);

    c.set_colours(Colour::White, Colour::Red);
    write_at(c, 7, 23, full_block + repeat(glyph::UpperHalfBlock, 32) + full_block);
    for (int row = 8; row <= 20; ++row) {
        write_char_at(c, row, 23, glyph::FullBlock);
        write_char_at(c, row, 56, glyph::FullBlock);
    }
    draw_bottom_border(c, border);

    // Column 57 holds the fourth letters of the information labels beside the frame; the
    // switcher writes them again in its own colour.
    c.set_colours(Colour::Cyan, Colour::Black);
    write_at(c, 8, 57, "v");
    write_at(c, 10, 57, "a");
    write_at(c, 12, 57, "e");
    write_at(c, 14, 57, "e");
    write_at(c, 16, 57, "t");

    c.set_colours(Colour::Black, Colour::Blue);
    // Runs from column 33 to 57 and so meets the shadow column at the lower right corner.
    write_at(c, 21, 33, repeat(glyph::MediumShade, 25));
    draw_place_numbers(c, 0);
    draw_frame_foot(c);
}

// The list must already be open with its record read, as open_list leaves it. A 27-byte entry
// fills columns 29-55 exactly; a wider one would run over the right border. A failed read returns
// at once, with the entries before it already on the screen.
Result<void> write_list_entries(Console& c, RecordFiles& records, int file_number) {
    c.set_colours(Colour::White, Colour::Red);
    for (int place = 1; place <= 10; ++place) { write_at(c, 7 + place, 29, TRY(records.field(file_number, place))); }
    return {};
}

}  // namespace orvex::extras
