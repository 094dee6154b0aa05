/*
 * Draws the rename-or-delete question on row 13 inside a shadowed box and leaves white on blue set
 * for the writes that follow.
 */
#include "folderops/screens.h"

#include "platform/console/drawing.h"

namespace orvex::folderops {

void draw_choice_box(Console& c) {
    draw_shadowed_box(c, {.top = 12, .left = 21, .inner_width = 38});
    c.place_cursor(13, 24, CursorShown::No);
    c.set_colours(Colour::LightCyan, Colour::Black);
    write_lettered(c, "(R)ename Folder or (D)elete Folder", {Colour::LightCyan, Colour::White});
    c.set_colours(Colour::White, Colour::Blue);
}

}  // namespace orvex::folderops
