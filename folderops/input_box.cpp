#include "folderops/screens.h"

#include "platform/console/cp437.h"

namespace orvex::folderops {

void draw_input_box(Console& c) {
    c.set_colours(15, 1);
    for (int row = 12; row <= 15; ++row) {
        c.place_cursor(row, 21);
        c.write_blanks(42);
    }
    c.set_colours(4, 1);
    c.place_cursor(3, 1);
    c.write_line(repeat(glyph::LowerHalfBlock, 80));

    c.set_colours(8, 0);
    c.place_cursor(23, 21);
    c.write_blanks(40);
    c.place_cursor(22, 20);
    c.write(glyph::FullBlock + repeat(glyph::UpperHalfBlock, 41) + glyph::FullBlock);
    c.place_cursor(23, 20);
    c.write(std::string(1, glyph::FullBlock));
    c.place_cursor(23, 62);
    c.write(std::string(1, glyph::FullBlock));
    c.place_cursor(24, 20);
    c.write(glyph::FullBlock + repeat(glyph::LowerHalfBlock, 41) + glyph::FullBlock);

    c.set_colours(0, 1);
    c.place_cursor(25, 23);
    c.write(repeat(glyph::MediumShade, 41));
    c.place_cursor(24, 63);
    c.write(std::string(1, glyph::MediumShade));
    c.place_cursor(23, 63);
    c.write(std::string(1, glyph::MediumShade));
    c.set_colours(11, 1);
}

}  // namespace orvex::folderops
