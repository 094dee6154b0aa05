#pragma once
// Fields, picks and criteria are counted from 1 as the screens, the files and the user count
// them: fields 1..20 of a folder and 21 for the date area, picks 1..21, criteria 1..21. The
// arrays that hold one value for each keep index 0 unused, so that a number typed or stored
// is its own index.

#include <array>
#include <ranges>

#include "folderstore/folder_layout.h"

namespace orvex::reportgen {

inline constexpr int last_field = folderstore::date_field;  // 21
inline constexpr int last_pick = 21;
inline constexpr int last_criterion = 21;

template <class T>
using PerField = std::array<T, last_field + 1>;
template <class T>
using PerPick = std::array<T, last_pick + 1>;
template <class T>
using PerCriterion = std::array<T, last_criterion + 1>;

constexpr auto field_numbers() { return std::views::iota(1, last_field + 1); }
constexpr auto pick_numbers() { return std::views::iota(1, last_pick + 1); }
constexpr auto criterion_numbers() { return std::views::iota(1, last_criterion + 1); }

// A field number as a pick or a criterion holds it: 0 is no field, and a damaged or refused
// number is none either.
constexpr bool is_field_number(int field) { return field >= 1 && field <= last_field; }

}  // namespace orvex::reportgen
