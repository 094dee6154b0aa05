// Field picking, spacing, condensed scaling, the line check and the work sheet.

#include <gtest/gtest.h>

#include "reportgen/design/design.h"
#include "tests/reportgen/design_session.h"
#include "tests/support/golden.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::text_at;

// From the first question to the first pick of a Business Format report.
constexpr std::string_view regular_business = "YASales{Enter}{Enter}{Enter}";
constexpr std::string_view condensed_business = "YASales{Enter}{Down}{Enter}{Enter}";

class PicksTest : public ::testing::Test {
protected:
    void SetUp() override { write_seven_field_folder(s.fixture()); }
    DesignSession s;
};

TEST_F(PicksTest, FirstPickPrompt) {
    s.keys(regular_business);
    EXPECT_EQ(s.state().input_stage, InputStage::FieldNumber);
    EXPECT_EQ(s.state().design.pick_count, 1);
    EXPECT_SCREEN(s.screen(), "reportgen/design/first_pick");
}

TEST_F(PicksTest, WorkSheetAfterPicks) {
    s.keys(regular_business).keys("1{Enter}2{Enter}3{Enter}{Enter}6{Enter}0{Enter}");
    EXPECT_EQ(s.state().input_stage, InputStage::FieldNumber);
    EXPECT_EQ(s.state().design.pick_count, 4);
    EXPECT_EQ(s.state().design.print_spacing[1], 2);
    EXPECT_EQ(s.state().design.print_spacing[2], 1);  // nothing typed: one blank
    EXPECT_EQ(s.state().design.print_spacing[3], 1);  // 0 typed: one blank
    EXPECT_SCREEN(s.screen(), "reportgen/design/work_sheet_after_picks");
}

TEST_F(PicksTest, SpacingLimits) {
    struct Case {
        std::string_view typed;
        int spacing;  // 0: refused
    };
    for (Case c : {Case{"", 1}, Case{"0", 1}, Case{"1", 1}, Case{"70", 70}, Case{"71", 0}, Case{"99", 0}}) {
        DesignSession t;
        write_seven_field_folder(t.fixture());
        t.keys(regular_business).keys("4{Enter}").keys(c.typed);
        int before = t.beeps();
        t.keys("{Enter}");
        if (c.spacing == 0) {
            EXPECT_EQ(t.beeps(), before + 1) << c.typed;
            EXPECT_EQ(t.state().input_stage, InputStage::Spacing) << c.typed;
            EXPECT_EQ(t.state().entry.text, "") << c.typed;
            EXPECT_EQ(t.screen().at(13, 74).bg, 14 % 8) << c.typed;  // two blanks in 0 on 14
            EXPECT_EQ(t.screen().at(13, 75).bg, 14 % 8) << c.typed;
        } else {
            EXPECT_EQ(t.state().design.print_spacing[1], c.spacing) << c.typed;
            EXPECT_EQ(t.state().input_stage, InputStage::FieldNumber) << c.typed;
            EXPECT_EQ(t.state().current_pick, 2) << c.typed;
        }
    }
}

TEST_F(PicksTest, RefusedFieldNumbersAskTheSamePickAgain) {
    s.keys(regular_business);
    int before = s.beeps();
    s.keys("8{Enter}");  // the folder has 7 fields
    EXPECT_EQ(s.beeps(), before + 1);
    s.keys("{Enter}");  // nothing at the first pick
    s.keys("0{Enter}");
    EXPECT_EQ(s.beeps(), before + 3);
    EXPECT_EQ(s.state().design.pick_count, 1);
    EXPECT_EQ(s.state().current_pick, 1);
    EXPECT_EQ(s.state().input_stage, InputStage::FieldNumber);
    // In the field number entry "H" is typed, not help.
    s.keys("H");
    EXPECT_EQ(s.state().entry.text, "H");
    EXPECT_EQ(text_at(s.screen(), 10, 48, 1), "H");
    // Backspace puts back the marker in front of the entry.
    s.keys("{BS}{BS}");
    EXPECT_EQ(text_at(s.screen(), 10, 47, 1), "►");
    EXPECT_EQ(s.state().entry.position, 1);
}

TEST_F(PicksTest, PickTwentyOneIsTheDateCreated) {
    s.keys(regular_business).keys("21{Enter}{Enter}");
    EXPECT_EQ(s.state().design.picks[1], 21);
    EXPECT_EQ(text_at(s.screen(), 21, 2, 11), "Date       ");
    EXPECT_EQ(text_at(s.screen(), 23, 2, 12), "XXXXXXXXXX  ");
}

TEST_F(PicksTest, EmptyEntryEndsPickingWithTheFieldsSoFar) {
    s.keys(regular_business).keys("1{Enter}{Enter}5{Enter}{Enter}{Enter}");
    EXPECT_EQ(s.state().design.pick_count, 3);
    EXPECT_EQ(s.state().design.picks[1], 1);
    EXPECT_EQ(s.state().design.picks[2], 5);
    EXPECT_EQ(s.state().design.picks[3], 0);
    EXPECT_EQ(s.state().resume, Resume::AllSelect);
}

TEST_F(PicksTest, CondensedScalesWidthsNamesAndSpacing) {
    s.keys(condensed_business).keys("1{Enter}{Enter}");
    // A width of 20 gives 12.5, which halves to 12 X's; the name of 20 characters keeps 12.
    EXPECT_EQ(s.state().working_widths[1], 12.5f);
    EXPECT_EQ(s.state().working_names[1], "Name        ");
    EXPECT_EQ(s.state().design.sheet_spacing[1], 1.0f);  // 0.625 is raised to 1
    EXPECT_EQ(s.state().design.print_spacing[1], 1);
    EXPECT_EQ(s.state().layout.widths[1], 20);  // the record's field map keeps CT2's width
    EXPECT_SCREEN(s.screen(), "reportgen/design/condensed_marks");
}

TEST_F(PicksTest, CondensedCutsANameOfEightToFive) {
    s.keys(condensed_business).keys("6{Enter}3{Enter}");
    EXPECT_EQ(s.state().working_names[6], "Paid$");
    EXPECT_EQ(s.state().working_widths[6], 5.0f);
    EXPECT_EQ(s.state().design.sheet_spacing[1], 1.875f);  // 3 / 1.6
    EXPECT_EQ(text_at(s.screen(), 21, 2, 8), "Paid$   ");
    EXPECT_EQ(text_at(s.screen(), 23, 2, 8), "XXXXX   ");
}

TEST_F(PicksTest, CondensedFieldPickedTwiceIsScaledTwice) {
    s.keys(condensed_business).keys("1{Enter}{Enter}1{Enter}{Enter}");
    // 12.5 / 1.6 = 7.8125 gives 8 X's; a name of 12 / 1.6 = 7.5 halves to 8 characters.
    EXPECT_EQ(s.state().working_names[1], "Name    ");
    EXPECT_EQ(text_at(s.screen(), 21, 2, 18),
              "Name    "
              " "
              "Name    "
              " ");
    EXPECT_EQ(text_at(s.screen(), 23, 2, 19), "XXXXXXXX XXXXXXXX  ");
    EXPECT_EQ(s.state().layout.widths[1], 20);
}

TEST(Picks, NameLineOfEightyOneCharactersSetsTheTwoLineFlag) {
    struct Case {
        std::string_view spacing;  // after Street: 20 + 30 + 25 + spacing
        size_t length;
        int flag;
    };
    for (Case c : {Case{"5", 80, 1}, Case{"6", 81, 2}}) {
        DesignSession s;
        write_seven_field_folder(s.fixture());
        s.keys(regular_business).keys("1{Enter}30{Enter}2{Enter}").keys(c.spacing).keys("{Enter}");
        EXPECT_EQ(sheet_name_line(s.state()).size(), c.length);
        EXPECT_EQ(s.state().design.two_line_flag, TwoLineFlag{c.flag}) << c.spacing;
        EXPECT_EQ(s.state().input_stage, InputStage::FieldNumber) << c.spacing;  // no NO ROOM
    }
}

TEST_F(PicksTest, BackspaceInTheSpacingEntryPutsBackItsMarker) {
    s.keys(regular_business).keys("1{Enter}7{BS}");
    EXPECT_EQ(s.state().entry.text, "");
    int before = s.beeps();
    s.keys("{BS}");  // nothing left: a beep, and the blank lands on the marker's column
    EXPECT_EQ(s.beeps(), before + 1);
    EXPECT_EQ(text_at(s.screen(), 13, 73, 3), "►  ");
    EXPECT_EQ(s.screen().at(13, 73).fg, 7);
    EXPECT_EQ(s.screen().cursor_column(), 74);
    s.keys("5{Enter}");
    EXPECT_EQ(s.state().design.print_spacing[1], 5);
}

TEST_F(PicksTest, AltAIsIgnoredInTheSpacingEntry) {
    s.keys(regular_business).keys("1{Enter}");
    int before = s.beeps();
    s.keys("{Alt-A}");
    EXPECT_EQ(s.beeps(), before);
    EXPECT_EQ(s.state().input_stage, InputStage::Spacing);
    EXPECT_EQ(s.state().entry.text, "");
}

// The wrap test adds the pick's name to a line that already holds it, so a line of 73 wraps
// with a name of 5; from the wrap on only names count, and NO ROOM comes at 155, not before.
TEST(Picks, LineCheckArithmetic) {
    struct Case {
        std::string_view picks;  // after Name (20) with 30 blanks: a line of 50
        int wrapped;
        int running_total;
        bool no_room;
    };
    const Case cases[] = {
        {"5{Enter}17{Enter}", 0, 0, false},   // 72 + 5 = 77
        {"5{Enter}18{Enter}", 1, 83, false},  // 73 + 5 = 78: wraps at 5 + 78
        {"3{Enter}{Enter}", 1, 93, false},    // 66 + 15 = 81
        // 76 + 25 wraps at 103; then 25 + 8 + 8 + 5 + 5 = 51 more
        {"2{Enter}{Enter}2{Enter}{Enter}6{Enter}{Enter}7{Enter}{Enter}5{Enter}{Enter}5{Enter}{Enter}", 1, 154, false},
        {"2{Enter}{Enter}2{Enter}{Enter}2{Enter}{Enter}4{Enter}{Enter}", 1, 155, true},  // 25 + 25 + 2
    };
    for (const Case& c : cases) {
        DesignSession s;
        write_seven_field_folder(s.fixture());
        s.keys("YASales{Enter}{Enter}{Enter}1{Enter}30{Enter}").keys(c.picks);
        EXPECT_EQ(s.state().sheet.wrapped, c.wrapped) << c.picks;
        EXPECT_EQ(s.state().sheet.running_total, c.running_total) << c.picks;
        EXPECT_EQ(s.state().resume == Resume::NoRoomAnswer, c.no_room) << c.picks;
        EXPECT_EQ(text_at(s.screen(), 16, 36, 7), c.no_room ? "NO ROOM" : "       ") << c.picks;
    }
}

TEST_F(PicksTest, NoRoomAndContinue) {
    // After the wrap the running total is 78 + 25, then grows by the names: 15, 25, 20.
    s.keys(regular_business).keys("1{Enter}30{Enter}2{Enter}10{Enter}3{Enter}{Enter}2{Enter}{Enter}");
    EXPECT_EQ(s.state().sheet.running_total, 143);
    EXPECT_EQ(s.state().input_stage, InputStage::FieldNumber);
    s.keys("1{Enter}{Enter}");
    EXPECT_EQ(s.state().resume, Resume::NoRoomAnswer);
    EXPECT_SCREEN(s.screen(), "reportgen/design/no_room");
    s.keys("y");
    EXPECT_EQ(s.state().resume, Resume::AllSelect);
    EXPECT_EQ(s.state().design.picks[5], 1);  // the pick that found no room is kept
}

TEST_F(PicksTest, NoRoomAndAnyOtherKeyStartsOver) {
    s.keys(regular_business).keys("1{Enter}30{Enter}2{Enter}10{Enter}3{Enter}{Enter}2{Enter}{Enter}1{Enter}{Enter}");
    ASSERT_EQ(s.state().resume, Resume::NoRoomAnswer);
    s.keys("n");
    EXPECT_EQ(s.state().resume, Resume::FirstQuestion);
    EXPECT_EQ(s.state().design.picks[1], 0);
}

TEST_F(PicksTest, CondensedScalingLeavesThePrintedWidthsAsCT2GivesThem) {
    s.keys(condensed_business).keys("1{Enter}{Enter}3{Enter}{Enter}{Enter}");
    ASSERT_EQ(s.state().working_widths[1], 12.5f);
    s.keys("AP");  // all records, to the printer
    EXPECT_NE(
        s.rig().printer().bytes().find("\r\nSmith" + std::string(16, ' ') + "Boston" + std::string(10, ' ') + "\r\n"),
        std::string::npos)
        << s.rig().printer().bytes();
}

TEST(Picks, TheTwentyFirstPickEndsPicking) {
    DesignSession s;
    s.fixture().folder(3, "NARROW", {{"A", 1}}).alarm("23:59:59").current();
    s.fixture().write();
    s.keys(regular_business);
    for (int i = 1; i <= 20; ++i) s.keys("1{Enter}{Enter}");
    EXPECT_EQ(s.state().input_stage, InputStage::FieldNumber);
    EXPECT_EQ(s.state().design.pick_count, 21);
    s.keys("1{Enter}{Enter}");
    EXPECT_EQ(s.state().resume, Resume::AllSelect);
    EXPECT_EQ(s.state().design.pick_count, 21);
    EXPECT_EQ(sheet_name_line(s.state()), [] {
        std::string line;
        for (int i = 0; i < 21; ++i) line += "A ";
        return line;
    }());
}

TEST(Picks, AWideSheetNeverScrollsTheScreen) {
    DesignSession s;
    s.fixture().folder(3, "WIDE", {{"A", 1}}).alarm("23:59:59").current();
    s.fixture().write();
    // Spacings do not count towards NO ROOM: four picks make a line of 284 columns.
    s.keys(regular_business);
    for (int i = 0; i < 4; ++i) s.keys("1{Enter}70{Enter}");
    EXPECT_EQ(s.state().input_stage, InputStage::FieldNumber);
    EXPECT_EQ(text_at(s.screen(), 24, 64, 1), "X");  // the third pick's X; the fourth is cut
    EXPECT_EQ(text_at(s.screen(), 1, 1, 13), "  WIDE FOLDER");
    EXPECT_EQ(text_at(s.screen(), 25, 1, 5), "Use (");
}

}  // namespace
}  // namespace orvex::reportgen::testing
