#pragma once
// Text that came from a file, made safe to print: a control character could otherwise move
// the cursor, change colours or ring the bell on the user's terminal.

#include <string>
#include <string_view>

namespace orvex::orvexdb {

// Control characters (C0, DEL, and C1 as UTF-8) as "?"; line feeds kept, so that a message
// of several lines stays one. Everything else passes unchanged.
std::string terminal_text(std::string_view text);

}  // namespace orvex::orvexdb
