// The help display: each page from the stage that shows it, and the screen repaired after it
// (a folder of 12 fields, so that fields 11 and 12 come back in the field list).

#include <gtest/gtest.h>

#include "tests/reportgen/design_session.h"
#include "platform/console/headless_console.h"
#include "tests/support/golden.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::text_at;

const std::string layout = std::string(to_layout) + "{Enter}";    // stage 1
const std::string picks = layout + "{Enter}{Enter}";              // stage 9
const std::string all_select = picks + "1{Enter}{Enter}{Enter}";  // one pick, then All/Select

TEST(Help, EachPageFromItsStageAndTheScreenRepairedAfterIt) {
    struct Case {
        std::string keys;  // up to and with the key that calls help
        Resume after;
        const char* golden;  // the page; the repaired screen is golden + "_repaired"
    };
    const Case cases[] = {
        {layout + "{Alt-Q}", Resume::Entry, "reportgen/help/general"},
        {layout + "{Down}{Enter}{Down}{Ctrl-P}", Resume::Entry, "reportgen/help/general_format_menu"},
        {picks + "{Alt-Q}", Resume::Entry, "reportgen/help/pick"},
        {picks + "1{Enter}{Alt-Q}", Resume::Entry, "reportgen/help/spacing"},
        {all_select + "S" + "H", Resume::Entry, "reportgen/help/selection"},
        {all_select + "H", Resume::AllSelect, "reportgen/help/ands"},
    };
    for (const Case& c : cases) {
        DesignSession s;
        write_twelve_field_folder(s.fixture());
        s.keys(c.keys);
        ASSERT_EQ(s.state().resume, Resume::HelpPage) << c.golden;
        EXPECT_SCREEN(s.screen(), c.golden);
        s.keys("x");
        EXPECT_EQ(s.state().resume, c.after) << c.golden;
        EXPECT_SCREEN(s.screen(), std::string(c.golden) + "_repaired");
        EXPECT_EQ(s.state().selection.help_context, HelpContextFlag::Stage) << "cleared once used";
    }
}

TEST(Help, TheRepairShowsTheStoredWidthsWhereCondensedPrintNarrowedThem) {
    DesignSession s;
    write_twelve_field_folder(s.fixture());
    // Condensed Print; Company (20 wide) and Balance$ (8 wide) picked, then help at the next pick.
    s.keys(layout + "{Down}{Enter}{Enter}1{Enter}1{Enter}11{Enter}1{Enter}{Alt-Q}");
    ASSERT_EQ(s.state().resume, Resume::HelpPage);
    ASSERT_EQ(s.state().working_widths[1], 12.5f);
    s.keys("x");
    EXPECT_EQ(text_at(s.screen(), 3, 17, 3), " 20");
    EXPECT_EQ(text_at(s.screen(), 3, 41, 18), " 11 Balan        8") << "the name as the designer cut it";
}

TEST(Help, TheEntryGoesOnWhereItWas) {
    DesignSession s;
    write_twelve_field_folder(s.fixture());
    s.keys(picks + "1{Alt-Q}x");  // a digit typed before help still counts
    EXPECT_EQ(s.state().entry.text, "1");
    s.keys("2{Enter}");
    EXPECT_EQ(s.state().design.picks[1], 12);
    EXPECT_EQ(s.state().input_stage, InputStage::Spacing);
}

TEST(Help, HAtTheAllSelectPromptShowsTheAndsPageEachTime) {
    DesignSession s;
    write_twelve_field_folder(s.fixture());
    s.keys(all_select + "Hx");
    EXPECT_EQ(text_at(s.screen(), 11, 23, 9), "  PRINT (");
    s.keys("H");
    EXPECT_EQ(s.state().resume, Resume::HelpPage);
    EXPECT_EQ(text_at(s.screen(), 5, 46, 34), "By choosing the (ANDS) with the D.");
    s.keys("xA");
    EXPECT_EQ(s.state().resume, Resume::OutputChoice);
}

TEST(Help, AltQIsRefusedAtTheHeadingButCtrlPShowsTheGeneralPage) {
    DesignSession s;
    write_twelve_field_folder(s.fixture());
    s.keys(std::string(to_layout));
    const int beeps = s.beeps();
    s.keys("{Alt-Q}");
    EXPECT_EQ(s.beeps(), beeps + 1);
    EXPECT_EQ(s.state().resume, Resume::Entry);
    s.keys("{Ctrl-P}");
    EXPECT_EQ(s.state().resume, Resume::HelpPage);
    EXPECT_EQ(text_at(s.screen(), 5, 46, 28), "After you choose which print");
}

TEST(Help, AtTheHeadingTheHeadingScreenComesBackWithWhatWasTyped) {
    DesignSession s;
    write_twelve_field_folder(s.fixture());
    s.keys(std::string(to_layout) + "A heading that runs on past the panel");
    const std::string before = orvex::screen_picture(s.screen());
    s.keys("{Ctrl-P}");
    ASSERT_EQ(s.state().resume, Resume::HelpPage);
    s.keys("x");
    EXPECT_EQ(s.state().resume, Resume::Entry);
    EXPECT_EQ(orvex::screen_picture(s.screen()), before);
    s.keys("!{Enter}");
    EXPECT_EQ(s.state().design.heading, "A heading that runs on past the panel!");
}

}  // namespace
}  // namespace orvex::reportgen::testing
