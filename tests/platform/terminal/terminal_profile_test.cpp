// Which terminal features a profile takes from TERM and the locale.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/terminal/terminal_profile.h"

namespace orvex {
namespace {

TEST(TerminalProfile, FollowsTermAndLocale) {
    EXPECT_EQ(profile_for({"linux", false, true}).bright, BrightColours::Bold);
    EXPECT_EQ(profile_for({"linux", false, true}).repeat, Repeat::None);
    EXPECT_EQ(profile_for({"xterm-256color", false, true}).repeat, Repeat::Any);
    EXPECT_EQ(profile_for({"screen-256color", true, true}).repeat, Repeat::Ascii) << "tmux repeats ASCII only";
    EXPECT_TRUE(profile_for({"screen-256color", true, true}).erase_in_colour) << "tmux says TERM=screen";
    EXPECT_FALSE(profile_for({"screen", false, true}).erase_in_colour);
    EXPECT_EQ(profile_for({"vt220", false, true}).repeat, Repeat::None);
    EXPECT_EQ(profile_for({"xterm", false, false}).glyphs, GlyphSet::Ascii);
}

// A user who set a UTF-8 locale gets UTF-8 glyphs even where that locale is not installed;
// the first variable set decides, as it does for the C library.
TEST(TerminalProfile, UserAskingForUtf8) {
    struct Case {
        const char* lc_all;
        const char* lc_ctype;
        const char* lang;
        bool utf8;
    };
    const Case cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", true},
        {nullptr, nullptr, "C.utf8", true},
        {nullptr, "de_DE.UTF-8@euro", nullptr, true},
        {"", "", "fr_FR.utf-8", true},
        {"C", nullptr, "en_US.UTF-8", false},
        {nullptr, "POSIX", "en_US.UTF-8", false},
        {nullptr, nullptr, "en_US.ISO-8859-1", false},
        {nullptr, nullptr, "en_US", false},
        {nullptr, nullptr, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locale_names_utf8(c.lc_all, c.lc_ctype, c.lang), c.utf8)
            << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " " << (c.lang ? c.lang : "-");
}

}  // namespace
}  // namespace orvex
