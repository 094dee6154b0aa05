#pragma once
// Small helpers for the write-by-write drawing of reportgen's screens, beside the shared
// drawing vocabulary (write_at, write_char, blanks_at, ...). Colours stay set after each call,
// as the screens rely on.

#include <cmath>
#include <string>
#include <string_view>

#include "platform/console/colour.h"
#include "platform/console/console.h"
#include "platform/console/drawing.h"

namespace orvex::reportgen {

inline void colours(Console& c, Colour fg, Colour bg) { c.set_colours(fg, bg); }
inline void foreground(Console& c, Colour fg) { c.set_colours(fg); }

// Whole numbers taken from the single-precision working values: nearest, halves to even.
inline int whole(float value) {
    float r = std::nearbyint(value);
    if (!(r > -1e9f && r < 1e9f)) return 0;  // a damaged value must not overflow a count
    return static_cast<int>(r);
}

inline std::string trim_blanks(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

inline std::string trim_trailing_blanks(std::string_view text) {
    size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

}  // namespace orvex::reportgen
