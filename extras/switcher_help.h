#pragma once
// The help texts of the two switchers, written inside the switcher frame, and the restore of
// the list once a key has been read.

#include "platform/console/console.h"

namespace orvex::extras {

enum class HelpText { Easy, Advanced };

// The text of rows 8-19 and "Any Key" on the bottom border; foreground 0 afterwards.
void show_help(Console& console, HelpText text);

// The place numbers, the rule, the A(DD) / R(UN) line and the bottom border as the switcher
// frame has them (the advanced one with "H=Help"); the entries are the caller's.
void restore_after_help(Console& console, HelpText text);

}  // namespace orvex::extras
