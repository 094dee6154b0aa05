#pragma once
// A sum of whole numbers of any size, exact: the column totals fall back on it once their
// units leave the int64 range. A stored double can print with over 300 digits, and a total
// that silently wrapped or stuck at a limit would print a wrong figure with no mark.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::reportgen {

class DecimalSum {
public:
    // `digits`: decimal digits, most significant first (any other byte is skipped).
    void add(bool negative, std::string_view digits);
    void add(std::int64_t units);

    struct Value {
        bool negative = false;
        std::string digits;  // most significant first, no leading zeros; "0" for zero
    };
    Value value() const;

private:
    // Base 10^9, least significant first: the positive and the negative parts apart, so that
    // adding never borrows and only value() subtracts.
    std::vector<std::uint32_t> plus_, minus_;
};

}  // namespace orvex::reportgen
