#pragma once
// The screens the renderer is measured on: a busy DOS screen as the programs draw them
// (shaded desktop, double-line boxes, text, a status row, all 16 colours, a blinking cell), and
// the changes a program typically makes to it.

#include "platform/console/screen.h"

namespace orvex::bench {

Screen busy_screen();
// The clock's last seconds digit on the title row moves on.
void tick_clock(Screen& screen);
// The menu's highlight moves from item `from` to item `to` (0-5).
void move_highlight(Screen& screen, int from, int to);

}  // namespace orvex::bench
