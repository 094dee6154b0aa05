#pragma once
// Small writes the screens of extras are drawn with: text, a glyph or blanks at a place, parts
// in two alternating colours, and the shadowed half-block box. Each leaves the cursor after
// what it wrote and its colours set, as the next write of a screen relies on.

#include <initializer_list>
#include <string_view>

#include "platform/console/console.h"

namespace orvex::extras {

void write_at(Console& c, int row, int column, std::string_view text, LineEnd line_end = LineEnd::No);
void write_char_at(Console& c, int row, int column, char ch, LineEnd line_end = LineEnd::No);
void blanks_at(Console& c, int row, int column, int count);

struct TwoColours {
    int normal;
    int highlight;
};
// The parts alternate, the first in `normal`, the second in `highlight`...; only the
// foreground changes.
void write_two_coloured(Console& c, TwoColours colours, std::initializer_list<std::string_view> parts,
                        LineEnd line_end = LineEnd::No);

// A frame of half blocks in 8 on 0 (█▀▀█ on top, █ █ at the sides, █▄▄█ at the bottom) with a
// shadow of ▒ in 0 on 1: the column right of the frame on every row but the top, and the row
// under it from `shadow_left` to that column. The inside is left as it is.
struct ShadowedBox {
    int top = 1;
    int left = 1;
    int inner_width = 0;
    int height = 3;
    int shadow_left = 0;

    int right() const { return left + inner_width + 1; }
    int bottom() const { return top + height - 1; }
};
void draw_shadowed_box(Console& c, const ShadowedBox& box);

}  // namespace orvex::extras
