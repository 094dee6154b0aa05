#include "folderstore/control_numbers.h"

#include <cmath>

#include "platform/numbers/dos_numbers.h"

namespace orvex::folderstore {

std::int64_t whole_number(double value) {
    // 2^53: every whole double up to here converts exactly, and no sum of a few of them
    // that the loader forms can overflow 64 bits.
    constexpr double limit = 9007199254740992.0;
    if (std::isnan(value)) return 0;
    if (value > limit) value = limit;
    if (value < -limit) value = -limit;
    return round_half_even(value);
}

std::int64_t whole_number_from_text(std::string_view field) { return whole_number(number_from_text(field)); }

}  // namespace orvex::folderstore
