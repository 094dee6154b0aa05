/*
 * Writes a help text over the inside of the switcher frame and later puts back the parts of the
 * frame it covered. Nothing is saved from the screen: restore_after_help draws the pieces again
 * with the frame's own functions, and the caller then writes the list entries. Both calls need the
 * same HelpText, as it decides the bottom border.
 */
#include "extras/switcher_help.h"

#include "platform/console/drawing.h"
#include "extras/switcher_frame.h"

namespace orvex::extras {

namespace {

// Rows 8-17; rows 18 and 19 of the easy text have a second colour and are written apart.
constexpr const char* easy_text[] = {
    " To use the program Switcher,   ",
    " you have to have a different   ",
    " program to run. Like a Spread- ",
    " sheet, Word processor, Games,  ",
    " or whatever...  \xB3 First COPY   ",
    " ALL the files the program      ",
    " requires to run, into ORVEX2   ",
    " directory. Then follow prompts ",
    " in Switcher. Make sure NONE    ",
    " MATCH, see Help. You ONLY have ",
};

// Twelve lines for rows 8-19, each 32 characters to cover columns 24-55. Keep the leading blank:
// the restore does not rewrite column 24 on most rows.
constexpr const char* advanced_text[] = {
    " In ADVANCED Switcher you don't ",
    " have to place the program into ",
    " the ORVEX2 subdirectory. You   ",
    " can place the program on any   ",
    " drive and in any subdirectory. ",
    " Or you can use the Switcher on ",
    " a program ypu already have now,",
    " in some other directory. Just  ",
    " FOLLOW THE PROMPTS in, ADD pro-",
    " gram. On choosing drive, just  ",
    " enter letter and NO colon (:)  ",
    " For PATH Example: CD\\GAMES     ",
};

}  // namespace

void show_help(Console& c, HelpText text) {
    c.set_colours(Colour::White, Colour::Red);
    if (text == HelpText::Easy) {
        int row = 8;
        for (const char* line : easy_text) write_at(c, row++, 24, line, LineEnd::Yes);
        // These 24 characters and the 8 of "To COPY:" fill the row's 32 columns, the second part
        // following at the cursor.
        write_at(c, 18, 24, " to load a program ONCE.");
        c.set_colours(Colour::Yellow, Colour::Red);
        c.write_line("To COPY:");
        c.set_colours(Colour::White, Colour::Red);
        write_at(c, 19, 24, " A:>");
        c.set_colours(Colour::Black, Colour::Red);
        c.write_line("XCOPY A: C:\\ORVEX\\ORVEX2    ");
    } else {
        int row = 8;
        for (const char* line : advanced_text) write_at(c, row++, 24, line, LineEnd::Yes);
    }
    c.set_colours(Colour::LightGrey, Colour::Red);
    // Covers columns 48-54 of the border, "H=Help" included, which is why the restore draws the
    // border again.
    write_at(c, 20, 48, "Any Key");
    c.set_colours(Colour::Black);
}

void restore_after_help(Console& c, HelpText text) {
    // The 28 blanks erase the help text on rows 8-17; the foot covers rows 18 and 19.
    draw_place_numbers(c, 28);
    draw_frame_foot(c);
    draw_bottom_border(c, BottomBorder::Plain);
    if (text == HelpText::Advanced) draw_bottom_border(c, BottomBorder::WithHelp);
}

}  // namespace orvex::extras
