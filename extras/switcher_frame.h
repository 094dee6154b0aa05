#pragma once
// The switcher frame both switchers draw over the extra-tools screen: the red box of places
// 1-10 with its title, the A(DD) / R(UN) line and its shadow, and the list entries in it.

#include "platform/console/console.h"
#include "platform/files/recordfile.h"

namespace orvex::extras {

// The frame's bottom border: plain in the easy switcher, with "H=Help" in the advanced one.
enum class BottomBorder { Plain, WithHelp };

void draw_switcher_frame(Console& console, BottomBorder border);
void draw_bottom_border(Console& console, BottomBorder border);
// The ═ rule of row 18 and the A(DD) / R(UN) line of row 19.
void draw_frame_foot(Console& console);
// The place numbers " 1." to " 10." in 0 on 4, each followed by `blanks_after` blanks.
void draw_place_numbers(Console& console, int blanks_after);

// Entries 1-10 of the list open under the file number, in 15 on 4 at column 29 of rows 8-17,
// bytes as they stand (zero bytes show as blanks).
Result<void> write_list_entries(Console& console, RecordFiles& records, int file_number);

}  // namespace orvex::extras
