#include "folderops/screens.h"

#include "platform/text/cp437.h"
#include "platform/console/drawing.h"

namespace orvex::folderops {

void draw_input_box(Console& c) {
    c.set_colours(Colour::White, Colour::Blue);
    for (int row = 12; row <= 15; ++row) blanks_at(c, row, 21, 42);
    c.set_colours(Colour::Red, Colour::Blue);
    c.place_cursor(3, 1);
    c.write_line(repeat(glyph::LowerHalfBlock, 80));

    // Its shadow row starts a column further right than the other boxes'.
    draw_shadowed_box(c, {.top = 22, .left = 20, .inner_width = 41, .shadow_left = 23});
    c.set_colours(Colour::LightCyan, Colour::Blue);
}

}  // namespace orvex::folderops
