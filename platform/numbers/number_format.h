#pragma once
// Numbers as the programs write them on screen and printer.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

// "write number": a leading blank (or "-"), up to 7 significant digits as a single-precision
// value prints, and a trailing blank.
std::string format_number(double value);
// The same layout for whole counters, exact at any size.
std::string format_number(std::int64_t value);

// "write number by picture": "#" a digit position, "." the point, "," left of the point puts a
// comma every three digits and takes a position, a leading "$" kept, a minus sign takes a
// position; rounded half away from zero at the shown decimals (of the value's shortest decimal
// form, so 2.675 gives 2.68); right-aligned; a value too wide is written whole after "%".
std::string format_picture(std::string_view picture, double value);

}  // namespace orvex
