// The layout screen: the folder's field list with widths, the menus and the spacing box.

#include "platform/text/cp437.h"
#include "reportgen/key_input.h"
#include "reportgen/design/design.h"
#include "reportgen/screen_writes.h"

namespace orvex::reportgen {
namespace {

// Where one entry of the field list stands: its row and the columns at which its number and its
// width begin.
struct FieldPlace {
    int row;
    int number_column;
    int width_column;
};

// Names start at columns 5, 25, 45 and 65: field 10's two digits start one column earlier so
// that its last digit lines up with those of fields 6-9.
FieldPlace field_place(int k) {
    // The subtractions start each block again at row 3: fields 6, 11 and 16 all give row 3, and
    // fields 5, 10, 15 and 20 all give row 7.
    if (k <= 5) return {2 + k, 2, 17};
    if (k <= 9) return {k - 3, 22, 37};
    if (k == 10) return {7, 21, 37};
    if (k <= 15) return {k - 8, 41, 57};
    return {k - 13, 61, 77};
}

}  // namespace

void draw_field_names(ReportProgram& p, int first_field) {
    Console& c = p.console();
    // The count comes from the folder's layout, so it is capped before it bounds the loop over the
    // per-field values. A first_field past the count draws nothing.
    const int fields = std::min(p.state.layout.number_of_fields, folderstore::max_fields);
    for (int k = first_field; k <= fields; ++k) {
        FieldPlace at = field_place(k);
        c.place_cursor(at.row, at.number_column);
        foreground(c, Colour::White);
        c.write_number(std::int64_t{k});
        foreground(c, Colour::LightCyan);
        c.write(trim_blanks(p.state.working_names[k]), LineEnd::Yes);
    }
}

void draw_field_widths(ReportProgram& p, const PerField<float>& widths) {
    Console& c = p.console();
    const int fields = std::min(p.state.layout.number_of_fields, folderstore::max_fields);
    for (int k = 1; k <= fields; ++k) {
        FieldPlace at = field_place(k);
        c.place_cursor(at.row, at.width_column);
        foreground(c, Colour::Red);
        c.write_number(static_cast<double>(widths[k]), LineEnd::Yes);
        // The separators fall at columns 20, 40 and 60. For the last block 77 + 3 would be column
        // 80, the frame itself, which show_layout_screen draws.
        if (at.width_column < 76) {
            foreground(c, Colour::LightGrey);
            write_char_at(c, at.row, at.width_column + 3, glyph::BoxVertical, LineEnd::Yes);
            foreground(c, Colour::Red);
        }
    }
}

// Each text line fills the 17 columns from 62 to 78. On row 13 the marks stand at columns 73 and
// 76, which leaves 74 and 75 for the two digits of the spacing entry.
void draw_spacing_box_text(Console& c, int blanks_after) {
    colours(c, Colour::Red, Colour::Black);
    write_at(c, 10, 62, " How many spaces ", LineEnd::Yes);
    write_at(c, 11, 62, "between each name", LineEnd::Yes);
    c.place_cursor(12, 62);
    write_two_coloured(c, {Colour::Red, Colour::LightGrey}, {"    ( ", "1 - 70", " )   "}, LineEnd::Yes);
    foreground(c, Colour::LightGrey);
    write_at(c, 13, 62, "   Enter # ");
    c.write_blanks(4);
    write_at(c,
             13,
             73,
             std::string{glyph::TriangleRight, ' ', ' ', glyph::TriangleLeft} + repeat(' ', blanks_after),
             LineEnd::Yes);
}

// Builds the screen from back to front, since later writes cover earlier ones: grounds, then lists
// and menus, then the box frames and the work sheet. It does not wait for a choice; the input
// stage it sets decides what the next key does.
Result<void> show_layout_screen(ReportProgram& p) {
    ReportState& s = p.state;
    Console& c = p.console();
    // The typed heading is stored first because draw_sheet_header, near the end, centres it from
    // the design.
    s.design.heading = s.entry.text;
    c.set_colours(Colour::White, Colour::Blue, Colour::Blue);
    c.clear_screen();
    const std::string folder_name = s.layout.folder_name();

    colours(c, Colour::White, Colour::Black);
    write_at(c, 1, 33, glyph::BoxVertical + std::string(" Orvex:Print ") + glyph::BoxVertical, LineEnd::Yes);
    for (int row = 2; row <= 7; ++row) {
        c.place_cursor(row, 1);
        c.write_blanks(80);
    }

    colours(c, Colour::LightGrey, Colour::Black);
    // The top line is written in full, and the two labels, the corners and the junctions then
    // replace single stretches of it.
    write_at(c, 2, 1, repeat(glyph::DoubleHorizontal, 80), LineEnd::Yes);
    write_at(c, 2, 5, "Field", LineEnd::Yes);
    write_at(c, 2, 16, "Length", LineEnd::Yes);
    for (int row = 3; row <= 7; ++row) {
        write_char_at(c, row, 1, glyph::BoxVertical, LineEnd::Yes);
        write_char_at(c, row, 80, glyph::BoxVertical, LineEnd::Yes);
    }
    write_char_at(c, 2, 1, glyph::DoubleDownSingleRight, LineEnd::Yes);
    write_char_at(c, 2, 80, glyph::DoubleDownSingleLeft, LineEnd::Yes);
    write_char_at(c, 2, 40, glyph::DoubleHorizontalDown, LineEnd::Yes);
    write_char_at(c, 2, 60, glyph::DoubleHorizontalDown, LineEnd::Yes);

    c.place_cursor(1, 62, CursorShown::No);
    colours(c, Colour::White, Colour::Blue);
    c.write("21");
    foreground(c, Colour::LightCyan);
    c.write(" Date Created", LineEnd::Yes);
    colours(c, Colour::White, Colour::Black);

    draw_field_names(p, 1);
    draw_field_widths(p, s.working_widths);

    // A width at column 77 reaches column 80 and takes the frame with it.
    foreground(c, Colour::LightGrey);
    for (int row = 3; row <= 7; ++row) write_char_at(c, row, 80, glyph::BoxVertical, LineEnd::Yes);
    foreground(c, Colour::Red);
    colours(c, Colour::White, Colour::Black);
    // Clears columns 23 to 58, the inside of the middle box, where the menu instruction and later
    // the pick prompts are written.
    for (int row = 9; row <= 13; ++row) {
        c.place_cursor(row, 23);
        c.write_blanks(36);
        c.write("", LineEnd::Yes);
    }

    c.place_cursor(std::nullopt, std::nullopt, CursorShown::No);
    // The marked item has to agree with the input stage set below, because choose_marked_item goes
    // by the stage and not by what is on the screen.
    draw_menu_item(c, 10, "1.", "Regular Print  ", true);
    colours(c, Colour::LightGrey, Colour::Black);
    draw_menu_item(c, 11, "2.", "Condensed Print", false);
    draw_menu_item(c, 12, "A.", "Business Format", false);
    draw_menu_item(c, 13, "B.", "Mail Format    ", false);

    draw_menu_instruction(c, 10);

    colours(c, Colour::White, Colour::Blue);
    write_at(c, 1, 3, folder_name);
    foreground(c, Colour::LightCyan);
    c.write(" FOLDER", LineEnd::Yes);
    colours(c, Colour::White, Colour::Black);

    s.input_stage = InputStage::RegularMarked;
    draw_spacing_box_text(c, 3);
    colours(c, Colour::White, Colour::Black);
    // The frames come after the spacing text: with three blanks behind its marks, row 13 is
    // written up to column 79, one past the 17 columns of the text.
    draw_layout_frames(p);
    draw_sheet_header(p);
    take_next_key(p);
    return {};
}

}  // namespace orvex::reportgen
