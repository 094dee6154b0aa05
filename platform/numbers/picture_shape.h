#pragma once
// A number picture ("$###,####.##") taken apart: what write number by picture reads from it.
// constexpr so that callers with fixed pictures take them apart at compile time.

#include <string_view>

namespace orvex {

struct PictureShape {
    std::string_view prefix;  // literal characters before the digit positions, e.g. "$"
    int positions = 0;        // before the point, commas included
    bool commas = false;      // a "," left of the point: a comma every three digits
    bool point = false;
    int decimals = 0;
    std::string_view suffix;
};

constexpr PictureShape picture_shape(std::string_view picture) {
    PictureShape s;
    size_t i = 0;
    while (i < picture.size() && picture[i] != '#' && picture[i] != ',' && picture[i] != '.') ++i;
    s.prefix = picture.substr(0, i);
    for (; i < picture.size() && (picture[i] == '#' || picture[i] == ','); ++i) {
        ++s.positions;
        s.commas = s.commas || picture[i] == ',';
    }
    s.point = i < picture.size() && picture[i] == '.';
    if (s.point)
        for (++i; i < picture.size() && picture[i] == '#'; ++i) ++s.decimals;
    s.suffix = picture.substr(i);
    return s;
}

}  // namespace orvex
