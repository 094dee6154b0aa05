#include "folderops/screens.h"

#include "platform/console/cp437.h"

namespace orvex::folderops {

void draw_choice_box(Console& c) {
    c.set_colours(8, 0);
    c.place_cursor(13, 22);
    c.write_blanks(39);
    c.place_cursor(12, 21);
    c.write(glyph::FullBlock + repeat(glyph::UpperHalfBlock, 38) + glyph::FullBlock);
    c.place_cursor(13, 21);
    c.write(std::string(1, glyph::FullBlock));
    c.place_cursor(13, 60);
    c.write(std::string(1, glyph::FullBlock));
    c.place_cursor(14, 21);
    c.write(glyph::FullBlock + repeat(glyph::LowerHalfBlock, 38) + glyph::FullBlock);

    c.set_colours(0, 1);
    c.place_cursor(15, 23);
    c.write_line(repeat(glyph::MediumShade, 39));
    c.place_cursor(14, 61);
    c.write_line(std::string(1, glyph::MediumShade));
    c.place_cursor(13, 61);
    c.write_line(std::string(1, glyph::MediumShade));

    c.place_cursor(13, 24, CursorShown::No);
    c.set_colours(11, 0);
    c.write("(");
    c.set_colours(15);
    c.write("R");
    c.set_colours(11);
    c.write(")ename Folder or (");
    c.set_colours(15);
    c.write("D");
    c.set_colours(11);
    c.write(")elete Folder");
    c.set_colours(15, 1);
}

}  // namespace orvex::folderops
