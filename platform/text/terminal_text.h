#pragma once
// Text that came from a file or the command line, made safe to print: a control character
// could otherwise move the cursor, change colours or ring the bell on the user's terminal.

#include <string>
#include <string_view>

namespace orvex {

// Control characters shown escaped: C0 and DEL as "\x1b", C1 as "U+009B", and a byte that is
// not UTF-8 as "\xe9"; line feeds kept, so that a message of several lines stays one.
// Everything else passes unchanged.
std::string terminal_text(std::string_view text);

// The same text as a list or a one-line message shows it: valid UTF-8 of printable
// characters stays, every other byte (line feeds too) becomes "?".
std::string printable_text(std::string_view text);

}  // namespace orvex
