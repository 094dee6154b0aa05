#include "folderops/screens.h"

#include "platform/console/cp437.h"

namespace orvex::folderops {

namespace {
const std::string triangle_right(1, glyph::TriangleRight);
const std::string triangle_left(1, glyph::TriangleLeft);
}  // namespace

void show_rename_prompt(Console& c) {
    c.set_colours(11);
    c.place_cursor(2, 63, CursorShown::No);
    c.write_line("Press ESC to abort");
    c.set_colours(15, 0);
    c.place_cursor(23, 60);
    c.write(triangle_left);
    c.write_line(" ");
    c.place_cursor(23, 24);
    c.set_colours(11, 0);
    c.write("Type in ");
    c.set_colours(15, 0);
    c.write("OLD ");
    c.set_colours(11, 0);
    c.write("Folder name             ");
    c.set_colours(15, 1);
    c.place_cursor(3, 32);
    c.write_line(" RENAME FOLDERS ");
    c.set_colours(15, 0);
    c.place_cursor(23, 51);
    c.write(triangle_right);
}

void show_new_name_prompt(Console& c) {
    c.place_cursor(23, 32, CursorShown::Yes);
    c.set_colours(14, 0);
    c.write("NEW ");
    c.place_cursor(23, 52);
    c.write_blanks(8);
    c.place_cursor(23, 51);
    c.set_colours(15);
    c.write_line(triangle_right);
}

void show_delete_prompt(Console& c) {
    c.set_colours(11);
    c.place_cursor(2, 63, CursorShown::No);
    c.write_line("Press ESC to abort");
    c.place_cursor(3, 32);
    c.set_colours(15);
    c.write_line(" Delete Folders ");
}

void show_delete_name_line(Console& c) {
    c.set_colours(11, 0);
    c.place_cursor(23, 24, CursorShown::Yes);
    c.write("Type in name to");
    c.set_colours(15);
    c.write(" Delete           ");
    c.place_cursor(23, 51);
    c.write(triangle_right);
    c.place_cursor(23, 60);
    c.write(triangle_left);
    c.write(" ");
}

void show_delete_confirmation(Console& c) {
    c.place_cursor(23, 24, CursorShown::No);
    c.set_colours(14, 0);
    c.write_line("      Delete Folder ( Y or N )       ");
}

}  // namespace orvex::folderops
