// Text into code page 437: the nearest text for what it lacks, and UTF-8 that is refused.

#include "orvexdb/text_codec.h"

#include <gtest/gtest.h>

namespace orvex::orvexdb {
namespace {

TEST(TextCodec, TransliterationKeepsTheMarksCodePage437Has) {
    struct Case {
        const char* given;
        const char* stored;  // shown as UTF-8 again
    };
    const Case cases[] = {
        {"ậ ḗ ǘ", "â é ü"},   // of two marks, the one code page 437 has a letter for stays
        {"ą Ǣ", "a Æ"},       // the marks it lacks go
        {"Ł Ø þ", "L O th"},  // letters with no decomposition, by hand
    };
    for (const Case& c : cases) {
        auto text = utf8_to_cp437(c.given, Transliteration::Closest);
        ASSERT_TRUE(text) << c.given << ": " << text.error();
        EXPECT_EQ(cp437_to_utf8(text->bytes), c.stored) << c.given;
        EXPECT_TRUE(text->transliterated) << c.given;
    }
}

TEST(TextCodec, CompatibilityFormsAndPiecesOfThem) {
    auto text = utf8_to_cp437("Ǆ ¾ № ℃ …", Transliteration::Closest);
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(cp437_to_utf8(text->bytes), "DZ 3/4 No °C ...");
}

TEST(TextCodec, RefusesOverlongFormsAndSurrogates) {
    for (const char* bad : {"\xc0\xa9", "\xe0\x83\xa9", "\xed\xa0\x80", "caf\xc3"})
        EXPECT_EQ(utf8_to_cp437(bad, Transliteration::Closest).error(), "the text is not valid UTF-8");
}

}  // namespace
}  // namespace orvex::orvexdb
