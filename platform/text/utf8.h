#pragma once
// Reading UTF-8, one code point at a time, by one rule for typed keys and imported text alike:
// a sequence is valid only in its shortest form, outside the surrogates and up to U+10FFFF.

#include <cstddef>
#include <string_view>

namespace orvex {

struct Utf8Read {
    enum class Kind {
        CodePoint,   // `cp` is the code point and `used` its length
        Malformed,   // `used` bytes (at least 1) make no code point and are to be skipped
        Incomplete,  // a sequence that the bytes end inside of; `used` is their length
    } kind = Kind::Malformed;
    char32_t cp = 0;
    std::size_t used = 1;
};

// The code point at the start of `bytes`, which is not empty.
Utf8Read read_utf8(std::string_view bytes);

}  // namespace orvex
