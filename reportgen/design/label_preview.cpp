// The label preview on the work sheet: the picked names at column 11, their X's in a box.

#include "platform/text/cp437.h"
#include "reportgen/design/design.h"
#include "reportgen/screen_writes.h"

namespace orvex::reportgen {
namespace {

// Wide fields run over the box's right border as they always have, but nothing of the
// preview goes past row 24: a write onto row 25's end would scroll the screen.
void write_in_sheet(Console& c, int row, int column, std::string text) {
    const size_t room = static_cast<size_t>((24 - row) * Screen::columns + Screen::columns - column + 1);
    if (text.size() > room) text.resize(room);
    write_at(c, row, column, text);
}

std::string xs(float width) { return std::string(static_cast<size_t>(std::max(whole(width), 0)), 'X'); }

}  // namespace

void show_label_preview(ReportProgram& p) {
    const ReportState& s = p.state;
    Console& c = p.console();
    const int lines = s.design.label_lines == LabelLines::Four ? 4 : 3;
    const int top = lines == 4 ? 18 : 19;
    auto name = [&](int pick) -> const std::string& { return s.working_names[s.design.picks[pick]]; };
    auto width = [&](int pick) { return s.working_widths[s.design.picks[pick]]; };

    colours(c, Colour::Black, Colour::White);
    // The parts of the sheet header that the preview does not use.
    c.place_cursor(17, 2);
    c.write_blanks(6);
    c.place_cursor(17, 65);
    c.write_blanks(15);
    c.place_cursor(22, 1);
    c.write_blanks(80);
    c.place_cursor(18, 1);
    c.write_blanks(79);

    // The last line's second and third names stand under their X's.
    std::string tail = std::string(static_cast<size_t>(std::max(whole(width(lines)), 0)), ' ') + " " + name(lines + 1) +
                       " " + name(lines + 2);
    for (int j = 1; j <= lines; ++j) write_in_sheet(c, top + j, 11, trim_blanks(name(j)));
    write_in_sheet(c, 24, 25, tail);

    for (int j = 1; j < lines; ++j) write_in_sheet(c, top + j, 25, xs(width(j)));
    write_in_sheet(c, top + lines, 25, xs(width(lines)) + " " + xs(width(lines + 1)) + " " + xs(width(lines + 2)));

    c.place_cursor(top - 1, 35, CursorShown::No);
    c.write("Mailing Label");
    c.place_cursor(top, 24, CursorShown::No);
    c.write(glyph::BoxTopLeft + repeat(glyph::BoxHorizontal, 33) + glyph::BoxTopRight);
    for (int row = top + 1; row <= top + lines; ++row) {
        write_char_at(c, row, 24, glyph::BoxVertical);
        write_char_at(c, row, 58, glyph::BoxVertical);
    }
    write_at(c, 23, 24, glyph::BoxBottomLeft + repeat(glyph::BoxHorizontal, 33) + glyph::BoxBottomRight);
    colours(c, Colour::White, Colour::Black);
}

}  // namespace orvex::reportgen
