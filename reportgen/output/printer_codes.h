#pragma once
// The printer control codes of the printed report.

#include <string_view>

namespace orvex::reportgen::printer_codes {

inline constexpr std::string_view emphasized_on =
    "\x1b"
    "E";
inline constexpr std::string_view emphasized_off =
    "\x1b"
    "F";
inline constexpr std::string_view condensed_on = "\x0f";   // SI
inline constexpr std::string_view condensed_off = "\x12";  // DC2

}  // namespace orvex::reportgen::printer_codes
