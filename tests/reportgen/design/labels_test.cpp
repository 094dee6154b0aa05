// Mail Format: the label size question, the label preview and the end of the label picks.

#include <gtest/gtest.h>

#include "tests/reportgen/design_session.h"
#include "tests/support/golden.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::text_at;

// The heading is Labels; the second Enter takes Regular print, then Down moves from Business to
// Mail Format and the last Enter accepts it, which brings up the size question.
constexpr std::string_view mail_format = "YALabels{Enter}{Enter}{Down}{Enter}";

class LabelsTest : public ::testing::Test {
protected:
    void SetUp() override { write_seven_field_folder(s.fixture()); }
    DesignSession s;
};

TEST_F(LabelsTest, OnlyThreeOrFourAnswerTheSizeQuestion) {
    s.keys(mail_format);
    EXPECT_EQ(s.state().resume, Resume::LabelSize);
    EXPECT_EQ(text_at(s.screen(), 13, 24, 34), "(3) line labels or (4) line labels");
    int before = s.beeps();
    s.keys("x5{Esc}{F1}");
    // One beep for each of x, 5, Esc and F1, and the question stays open.
    EXPECT_EQ(s.beeps(), before + 4);
    EXPECT_EQ(s.state().resume, Resume::LabelSize);
    s.keys("3");
    EXPECT_EQ(s.state().design.label_lines, LabelLines::Three);
    EXPECT_EQ(s.state().input_stage, InputStage::FieldNumber);
}

TEST_F(LabelsTest, ThreeLinePreviewAfterTwoPicks) {
    s.keys(mail_format).keys("3").keys("1{Enter}3{Enter}");
    // pick_count includes the pick being asked for, so two finished picks give 3. Labels ask for
    // no spacing, hence one Enter a pick.
    EXPECT_EQ(s.state().design.pick_count, 3);
    EXPECT_SCREEN(s.screen(), "reportgen/design/label_preview_3_lines");
}

TEST_F(LabelsTest, FourLinePreviewWhenTheLabelIsFull) {
    // A four-line label takes six picks: after five the next number is still asked for, and the
    // sixth opens the finished preview.
    s.keys(mail_format).keys("4").keys("1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}");
    EXPECT_EQ(s.state().input_stage, InputStage::FieldNumber);
    s.keys("6{Enter}");
    EXPECT_EQ(s.state().resume, Resume::LabelsContinue);
    EXPECT_SCREEN(s.screen(), "reportgen/design/label_preview_4_lines");
    s.keys("{Esc}");  // any key goes on
    EXPECT_EQ(s.state().design.labels_ready_flag, LabelsReadyFlag::Yes);
    EXPECT_EQ(s.state().resume, Resume::AllSelect);
}

TEST_F(LabelsTest, EmptyPicksAfterTheFirstLeaveTheirPlaceEmpty) {
    // Three lines take five picks, and an empty one counts as one of them: field 1 and three empty
    // Enters leave one to go.
    s.keys(mail_format).keys("3").keys("1{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(s.state().input_stage, InputStage::FieldNumber);
    s.keys("{Enter}");
    EXPECT_EQ(s.state().resume, Resume::LabelsContinue);
    EXPECT_EQ(text_at(s.screen(), 10, 30, 23), "Press ENTER to continue");
    EXPECT_EQ(s.state().design.picks[2], 0);
    EXPECT_EQ(text_at(s.screen(), 21, 11, 13), std::string(13, ' '));  // no name, no X's
    EXPECT_EQ(text_at(s.screen(), 21, 25, 33), std::string(33, ' '));
}

TEST(Labels, AFieldWiderThanTheBoxRunsOverItsBorder) {
    DesignSession s;
    s.fixture().folder(3, "WIDE", {{"Line", 40}}).alarm("23:59:59").current();
    s.fixture().write();
    s.keys(mail_format).keys("4").keys("1{Enter}");
    // Forty X's from column 25 reach column 64. Index 33 is column 25 + 33 = 58, where the border
    // glyph still stands with X's on both sides.
    EXPECT_EQ(text_at(s.screen(), 19, 25, 40), std::string(40, 'X').replace(33, 1, "│"));
    EXPECT_EQ(text_at(s.screen(), 19, 65, 1), " ");
}

}  // namespace
}  // namespace orvex::reportgen::testing
