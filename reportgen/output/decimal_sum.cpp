/*
 * Adds whole numbers exactly by cutting their digits into limbs of nine. Each number goes into one
 * of two growing magnitudes, chosen by its sign; value() then takes the smaller from the larger
 * and writes out the digits.
 */
#include "reportgen/output/decimal_sum.h"

#include <algorithm>

namespace orvex::reportgen {

namespace {

constexpr std::uint32_t base = 1'000'000'000;
using Limbs = std::vector<std::uint32_t>;

void add_limbs(Limbs& to, const Limbs& from) {
    if (to.size() < from.size()) to.resize(from.size(), 0);
    std::uint32_t carry = 0;
    for (size_t i = 0; i < to.size(); ++i) {
        // At most 999999999 twice plus a carry of 1, so the carry out is 0 or 1.
        std::uint64_t s = std::uint64_t{to[i]} + (i < from.size() ? from[i] : 0) + carry;
        to[i] = static_cast<std::uint32_t>(s % base);
        carry = static_cast<std::uint32_t>(s / base);
        // With the addend used up and no carry, the higher limbs cannot change.
        if (carry == 0 && i + 1 >= from.size()) break;
    }
    if (carry) to.push_back(carry);
}

void trim(Limbs& limbs) {
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
}

// Cuts from the right: "1234567890123" gives 567890123, then 1234.
Limbs limbs_of(std::string_view digits) {
    std::string clean;
    for (char ch : digits)
        if (ch >= '0' && ch <= '9') clean += ch;
    Limbs limbs;
    for (size_t end = clean.size(); end > 0;) {
        size_t start = end >= 9 ? end - 9 : 0;
        std::uint32_t limb = 0;
        for (size_t k = start; k < end; ++k) limb = limb * 10 + static_cast<std::uint32_t>(clean[k] - '0');
        limbs.push_back(limb);
        end = start;
    }
    trim(limbs);
    return limbs;
}

// Length decides only because both sides are trimmed; a leading zero limb would make a number look
// larger.
bool less(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// a - b, with a >= b.
Limbs subtract(Limbs a, const Limbs& b) {
    std::int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        std::int64_t d = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
        borrow = d < 0;
        a[i] = static_cast<std::uint32_t>(d < 0 ? d + base : d);
    }
    trim(a);
    return a;
}

}  // namespace

void DecimalSum::add(bool negative, std::string_view digits) { add_limbs(negative ? minus_ : plus_, limbs_of(digits)); }

void DecimalSum::add(std::int64_t units) {
    // Negated as unsigned, since the lowest int64 has no positive counterpart.
    std::uint64_t magnitude = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    add(units < 0, std::to_string(magnitude));
}

DecimalSum::Value DecimalSum::value() const {
    Limbs plus = plus_, minus = minus_;
    trim(plus);
    trim(minus);
    Value v;
    v.negative = less(plus, minus);
    Limbs rest = v.negative ? subtract(minus, plus) : subtract(plus, minus);
    // Zero trims to no limbs, and back() below needs one.
    if (rest.empty()) return {false, "0"};
    v.digits = std::to_string(rest.back());
    for (size_t i = rest.size() - 1; i-- > 0;) {
        std::string part = std::to_string(rest[i]);
        // Lower limbs keep their leading zeros: limbs 5 and 1 give "1000000005".
        v.digits += std::string(9 - part.size(), '0') + part;
    }
    return v;
}

}  // namespace orvex::reportgen
