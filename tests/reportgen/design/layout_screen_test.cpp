// The layout screen, the menus, the frames and the work sheet's header.

#include <gtest/gtest.h>

#include "tests/reportgen/design_session.h"
#include "tests/support/golden.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::row_text;
using orvex::testing::text_at;

TEST(DesignLayout, SevenFields) {
    DesignSession s;
    write_seven_field_folder(s.fixture());
    s.keys("YASales report{Enter}");
    EXPECT_SCREEN(s.screen(), "reportgen/design/layout_7_fields");
    // Separators stand only beside the widths written.
    for (int row = 3; row <= 7; ++row) EXPECT_EQ(text_at(s.screen(), row, 20, 1), "│") << row;
    // Five fields fill rows 3 to 7 of the first column, so fields 6 and 7 take rows 3 and 4 of the
    // second and row 5 has no separator there.
    EXPECT_EQ(text_at(s.screen(), 3, 40, 1), "│");
    EXPECT_EQ(text_at(s.screen(), 4, 40, 1), "│");
    EXPECT_EQ(text_at(s.screen(), 5, 40, 1), " ");
}

TEST(DesignLayout, TwelveFields) {
    DesignSession s;
    write_twelve_field_folder(s.fixture());
    s.keys("YA{Enter}");
    EXPECT_SCREEN(s.screen(), "reportgen/design/layout_12_fields");
    // Field 10's last digit lines up with those of fields 6-9; every name starts at column 25.
    EXPECT_EQ(text_at(s.screen(), 7, 21, 8), " 10 Sinc");
    // Both numbers end in column 23: " 10" starts at column 21 and " 9" at column 22, so the names
    // start at 23 + 2 = 25.
    EXPECT_EQ(text_at(s.screen(), 6, 22, 7), " 9 Coun");
    EXPECT_EQ(text_at(s.screen(), 4, 41, 9), " 12 Order");
}

TEST(DesignLayout, HeadingIsCentredOnTheSheet) {
    struct Case {
        int length;
        int column;  // 40 - length / 2, halves to the even neighbour
    };
    for (Case c : {Case{5, 38}, Case{7, 36}, Case{65, 8}, Case{1, 40}}) {
        DesignSession s;
        write_seven_field_folder(s.fixture());
        s.keys("YA").keys(std::string(static_cast<size_t>(c.length), 'h')).keys("{Enter}");
        // Reading one column more on each side catches a heading that is shifted or too long:
        // length 5 gives 37.5, so column 38, and columns 37 to 43 are read.
        EXPECT_EQ(text_at(s.screen(), 19, c.column - 1, c.length + 2),
                  " " + std::string(static_cast<size_t>(c.length), 'h') + " ")
            << c.length;
    }
}

TEST(DesignLayout, EveryUpOrDownKeySwitchesTheMenuItem) {
    // Each menu has two items, so up and down do the same: one press marks the other item and a
    // second press returns.
    for (std::string_view key : {"{PgUp}", "{PgDn}", "{Up}", "{Down}"}) {
        DesignSession s;
        write_seven_field_folder(s.fixture());
        s.keys("YA{Enter}").keys(key);
        EXPECT_EQ(s.state().input_stage, InputStage::CondensedMarked) << key;
        EXPECT_EQ(s.screen().at(11, 5).fg, 11) << key;
        EXPECT_EQ(s.screen().at(10, 5).fg, 4) << key;
        s.keys(key);
        EXPECT_EQ(s.state().input_stage, InputStage::RegularMarked) << key;
        // Enter takes Regular, marked again after two presses, and the format menu opens on
        // Business.
        s.keys("{Enter}").keys(key);
        EXPECT_EQ(s.state().input_stage, InputStage::MailMarked) << key;
        s.keys(key);
        EXPECT_EQ(s.state().input_stage, InputStage::BusinessMarked) << key;
    }
}

TEST(DesignLayout, FormatMenuAfterRegularPrint) {
    DesignSession s;
    write_seven_field_folder(s.fixture());
    // The first Enter ends the heading and the second takes Regular, the item marked at the start.
    s.keys("YASales{Enter}{Enter}");
    EXPECT_EQ(s.state().design.print_type, PrintType::Regular);
    EXPECT_EQ(s.state().input_stage, InputStage::BusinessMarked);
    EXPECT_SCREEN(s.screen(), "reportgen/design/format_menu");
}

TEST(DesignLayout, AKeyOutsideTheMenuIsTypedAtTheHeadingsEntry) {
    DesignSession s;
    write_seven_field_folder(s.fixture());
    s.keys("YAab{Enter}{Tab}");
    EXPECT_EQ(s.state().input_stage, InputStage::RegularMarked);
    EXPECT_EQ(s.state().entry.text, "ab\t");
    // The position is the place of the next character, so three typed ones give 4. After the Down
    // below only one is left in the text, yet the position goes from 4 to 5: the two do not have
    // to agree.
    EXPECT_EQ(s.state().entry.position, 4);
    EXPECT_EQ(text_at(s.screen(), 13, 10, 1), "○");  // code 9 is its glyph
    s.keys("{Down}{#11}");                           // a menu move empties the typed text, not the position
    EXPECT_EQ(s.state().entry.text, "\x0b");
    EXPECT_EQ(s.state().entry.position, 5);
}

TEST(DesignLayout, AltAScansAndAltQAndCtrlPShowHelpFromTheMenu) {
    DesignSession s;
    write_seven_field_folder(s.fixture());
    s.keys("YA{Enter}");
    // A rapid scan begun at the menu has to end at the entry again, so that the help keys below
    // start from the same menu item.
    s.keys("{Alt-A}");
    EXPECT_EQ(s.state().resume, Resume::RapidScanStart);
    s.keys("{Esc}");  // not a digit: read line takes it, and the scan waits for Enter
    s.keys("{Enter}{Esc}");
    EXPECT_EQ(s.state().resume, Resume::Entry);
    for (const char* key : {"{Alt-Q}", "{Ctrl-P}"}) {
        s.keys(key);
        EXPECT_EQ(s.state().resume, Resume::HelpPage) << key;
        s.keys("x");
        EXPECT_EQ(s.state().resume, Resume::Entry) << key;
        EXPECT_EQ(s.state().input_stage, InputStage::RegularMarked) << key;
    }
}

}  // namespace
}  // namespace orvex::reportgen::testing
