#pragma once
// Numbers of the control files: decimal text in fixed-width fields, read with number from
// text and rounded halves to even. Damaged files can hold anything that reads as a number
// ("1e30", "-5"), so the whole number is clamped before any integer sees it.

#include <cstdint>
#include <string_view>

namespace orvex::folderstore {

// The rounded value of a control-file field; beyond +/-2^53 it is clamped, NaN gives 0.
std::int64_t whole_number(double value);
std::int64_t whole_number_from_text(std::string_view field);

}  // namespace orvex::folderstore
