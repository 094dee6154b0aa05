/*
 * Runs read_utf8 on each byte string of a table and checks the kind of result, the bytes used and,
 * for a code point, its value.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

struct Case {
    std::string bytes;
    Utf8Read::Kind kind;
    char32_t cp;       // for a code point
    std::size_t used;  // bytes read or to skip
    const char* what;
};

using K = Utf8Read::Kind;
// A byte that can start no valid sequence is skipped alone, while a complete sequence with a
// forbidden value is skipped whole: E0 83 A9 would give 3 * 64 + 41 = 233, which two bytes can
// hold, so all 3 go. The letters x and z are no hex digits, so they end the escapes before them.
const Case cases[] = {
    {"A", K::CodePoint, U'A', 1, "ASCII"},
    {"\xc3\xa9x", K::CodePoint, U'\u00e9', 2, "two bytes, the rest left"},
    {"\xe2\x94\x80", K::CodePoint, U'\u2500', 3, "three bytes"},
    {"\xf0\x9f\x98\x80", K::CodePoint, U'\U0001F600', 4, "four bytes"},
    {"\xf4\x8f\xbf\xbf", K::CodePoint, U'\U0010FFFF', 4, "the last code point"},
    {"\xc0\x81", K::Malformed, 0, 1, "C0 only starts overlong forms"},
    {"\xc1\xbf", K::Malformed, 0, 1, "nor does C1"},
    {"\xe0\x83\xa9", K::Malformed, 0, 3, "overlong three-byte e acute"},
    {"\xf0\x80\x81\x81", K::Malformed, 0, 4, "overlong four-byte A"},
    {"\xed\xa0\x80", K::Malformed, 0, 3, "a high surrogate"},
    {"\xed\xbf\xbf", K::Malformed, 0, 3, "a low surrogate"},
    {"\xf4\x90\x80\x80", K::Malformed, 0, 4, "past U+10FFFF"},
    {"\xf8\x88\x80\x80\x80", K::Malformed, 0, 1, "five-byte leads are no UTF-8"},
    {"\xa9", K::Malformed, 0, 1, "a stray continuation byte"},
    {"\xe2\x94z", K::Malformed, 0, 2, "a sequence broken by the next character, which is kept"},
    {"\xe2\x94", K::Incomplete, 0, 2, "a sequence the bytes end inside of"},
};

TEST(Utf8, ReadsShortestFormsOnly) {
    for (const Case& c : cases) {
        const Utf8Read r = read_utf8(c.bytes);
        EXPECT_EQ(r.kind, c.kind) << c.what;
        EXPECT_EQ(r.used, c.used) << c.what;
        if (c.kind == K::CodePoint) { EXPECT_EQ(r.cp, c.cp) << c.what; }
    }
}

}  // namespace
}  // namespace orvex
