#pragma once
// The drawing vocabulary every program's screens are written with: text and single glyphs at a
// place, blanks in a colour, prompts whose letters stand out in a second colour, and the
// shadowed half-block box. Each call is a few console writes in a fixed order; what a call
// leaves behind (the cursor and the current colours) is part of its contract and is written
// under it, because the next write of a screen often relies on it.
//
// Colours follow the console: foreground 0-15 (+16 blinking), background 0-7 (0-15 as set).
// A call that takes only a foreground leaves the background as it was.

#include <string_view>

#include "platform/console/console.h"

namespace orvex {

// One code page 437 byte at the cursor in the current colours; the cursor moves past it.
void write_char(Console& c, char ch, LineEnd line_end = LineEnd::No);
// The same at row, column.
void write_char_at(Console& c, int row, int column, char ch, LineEnd line_end = LineEnd::No);

// Text at row, column in the current colours.
void write_at(Console& c, int row, int column, std::string_view text, LineEnd line_end = LineEnd::No);

// `count` blanks from row, column in the current colours; the cursor stays after the last one
// (no line end, so blanks that reach row 25, column 80 never scroll the screen).
void blanks_at(Console& c, int row, int column, int count);
// The same in fg on bg, which stay set afterwards.
void blanks_at(Console& c, int row, int column, int count, Colour fg, Colour bg);

// A prompt with highlighted letters: text in `normal`, each run between "(" and ")" in
// `highlight`, the parentheses themselves in `normal`:
//
//     write_lettered(c, "(R)ename Folder or (D)elete Folder", {Colour::LightCyan, Colour::White});
//
// writes "(" in 11, "R" in 15, ")ename Folder or (" in 11, "D" in 15, ")elete Folder" in 11.
// A run may be longer than a letter ("Press (ENTER) for NO heading"). Only the foreground
// changes; it is `normal` afterwards (or `highlight` when the text ends inside a run).
struct TwoColours {
    Colour normal;
    Colour highlight;
};
void write_lettered(Console& c, std::string_view text, TwoColours colours, LineEnd line_end = LineEnd::No);

// The general form for texts whose highlighted part has no parentheses around it: the parts
// alternate, the first in `normal`, the second in `highlight`, the third in `normal` ...
//
//     write_two_coloured(c, {Colour::White, Colour::LightCyan}, {" Print ", "A", "s is, or ", "P", "resorted Records"});
//
// Only the foreground changes; it is that of the last part afterwards. The line end, if
// asked for, follows the last part.
void write_two_coloured(Console& c, TwoColours colours, std::initializer_list<std::string_view> parts,
                        LineEnd line_end = LineEnd::No);

// The shadowed box: a frame of half blocks in 8 on 0,
//
//     █▀▀▀▀▀▀▀▀▀▀█
//     █          █▒     rows top+1 .. top+height-2: the sides (and, with Inside::Blank,
//     █▄▄▄▄▄▄▄▄▄▄█▒     blanks between them in 8 on 0)
//       ▒▒▒▒▒▒▒▒▒▒▒     the shadow row, from `shadow_left` to the column right of the frame
//
// with a shadow of ▒ in 0 on 1 one column right of the frame (every row but the top) and one
// row under it. `inner_width` counts the columns between the two █ of a row.
struct ShadowedBox {
    enum class Inside { Blank, Keep };

    int top = 1;
    int left = 1;
    int inner_width = 0;
    int height = 3;       // rows from the ▀ row to the ▄ row
    int shadow_left = 0;  // first column of the shadow row; 0: left + 2
    Inside inside = Inside::Blank;

    int right() const { return left + inner_width + 1; }
    int bottom() const { return top + height - 1; }
};

// The frame and the shadow column at its right. Afterwards: colours 0 on 1, the cursor on
// the row under the frame, column 1 (each row ends with a line end, except on row 25).
void draw_box(Console& c, const ShadowedBox& box);
// The shadow row under the frame. Draw it last where a screen writes into the box first, as
// the first question of reportgen does. Afterwards: colours 0 on 1, the cursor at column 1
// of the next row (or after the shadow on row 25, which ends without a line end).
void draw_box_shadow(Console& c, const ShadowedBox& box);
// Both, frame first.
void draw_shadowed_box(Console& c, const ShadowedBox& box);

}  // namespace orvex
