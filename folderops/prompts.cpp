/*
 * Draws the texts of the rename and delete prompts at fixed places, without reading keys or
 * touching the program state. The new-name prompt changes only parts of the line that
 * show_rename_prompt drew, so it must come after it. The delete heading and its name line are
 * separate, which lets the name line be drawn alone.
 */
#include "folderops/screens.h"

#include "platform/text/cp437.h"
#include "platform/console/drawing.h"

namespace orvex::folderops {

void show_rename_prompt(Console& c) {
    c.set_colours(Colour::LightCyan);
    c.place_cursor(2, 63, CursorShown::No);
    c.write_line("Press ESC to abort");
    c.set_colours(Colour::White, Colour::Black);
    c.place_cursor(23, 60);
    write_char(c, glyph::TriangleLeft);
    c.write_line(" ");
    c.place_cursor(23, 24);
    c.set_colours(Colour::LightCyan, Colour::Black);
    write_two_coloured(c, {Colour::LightCyan, Colour::White}, {"Type in ", "OLD ", "Folder name             "});
    c.set_colours(Colour::White, Colour::Blue);
    c.place_cursor(3, 32);
    c.write_line(" RENAME FOLDERS ");
    c.set_colours(Colour::White, Colour::Black);
    // The ► comes after the text, whose trailing blanks run over column 51.
    c.place_cursor(23, 51);
    write_char(c, glyph::TriangleRight);
}

void show_new_name_prompt(Console& c) {
    // Column 32 is 24 plus the 8 characters of "Type in ", so NEW lands exactly on OLD.
    c.place_cursor(23, 32, CursorShown::Yes);
    c.set_colours(Colour::Yellow, Colour::Black);
    c.write("NEW ");
    c.place_cursor(23, 52);
    // Wipes the old name from columns 52 to 59 and leaves the ◄ at 60 standing.
    c.write_blanks(8);
    c.place_cursor(23, 51);
    c.set_colours(Colour::White);
    write_char(c, glyph::TriangleRight, LineEnd::Yes);
}

void show_delete_prompt(Console& c) {
    c.set_colours(Colour::LightCyan);
    c.place_cursor(2, 63, CursorShown::No);
    c.write_line("Press ESC to abort");
    c.place_cursor(3, 32);
    c.set_colours(Colour::White);
    c.write_line(" Delete Folders ");
}

void show_delete_name_line(Console& c) {
    c.set_colours(Colour::LightCyan, Colour::Black);
    c.place_cursor(23, 24, CursorShown::Yes);
    write_two_coloured(c, {Colour::LightCyan, Colour::White}, {"Type in name to", " Delete           "});
    // Both marks are drawn again here, since the text of the confirmation runs over them from
    // column 24 to 60.
    c.place_cursor(23, 51);
    write_char(c, glyph::TriangleRight);
    c.place_cursor(23, 60);
    write_char(c, glyph::TriangleLeft);
    c.write(" ");
}

void show_delete_confirmation(Console& c) {
    c.place_cursor(23, 24, CursorShown::No);
    c.set_colours(Colour::Yellow, Colour::Black);
    c.write_line("      Delete Folder ( Y or N )       ");
}

}  // namespace orvex::folderops
