// The All/Select prompt, the criteria dialogue and the output choice, driven from program start.

#include <gtest/gtest.h>

#include "tests/reportgen/output_rig.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::text_at;

// One record in seven fields, numbered from 1: Name is 1 and 20 wide, State is 4 and 2 wide. The
// tests below lean on these numbers and widths, so a field added, moved or resized here changes
// which entries are refused and how far the stored values are padded.
void mail_folder(ReportRun& run) {
    run.fixture
        .folder(1,
                "MAIL",
                {{"Name", 20}, {"Street", 25}, {"City", 15}, {"State", 2}, {"Zip", 5}, {"Paid$", 8}, {"Qty#", 8}})
        .record({"Smith", "1 Main St", "Boston", "MA", "02101", 12.5, 3})
        .current();
    // The fixture has to be on disk before the first keys run the program, so each test calls this
    // helper ahead of run.keys.
    run.fixture.write();
}

// Name and City picked, then the All/Select prompt.
const std::string to_all_select = business_keys("A", "Mail", false, "1{Enter}2{Enter}3{Enter}1{Enter}");

// Each run.keys call returns once its script is used up and the program waits again. That is why
// the stage and the screen can be checked between two answers of a single dialogue.
TEST(SelectionDialogue, ScreensFromAllSelectToTheOutputChoice) {
    ReportRun run;
    mail_folder(run);
    run.keys(to_all_select);
    ASSERT_EQ(run.resume(), Resume::AllSelect);
    EXPECT_SCREEN(run.screen(), "reportgen/all_select");

    run.keys("S");
    EXPECT_EQ(run.program.state.input_stage, InputStage::SelectField);
    EXPECT_SCREEN(run.screen(), "reportgen/criteria_field");

    run.keys("4{Enter}");
    EXPECT_EQ(run.program.state.input_stage, InputStage::LowValue);
    EXPECT_SCREEN(run.screen(), "reportgen/criteria_low");

    // Typed in lower case on purpose: the criterion is expected in capitals. Two letters fill
    // State exactly, so the stored value is "NY" with no blanks after it.
    run.keys("ny{Enter}");
    EXPECT_EQ(run.program.state.input_stage, InputStage::HighValue);
    EXPECT_SCREEN(run.screen(), "reportgen/criteria_high");

    // Enter alone: the high value is the low value, and the low value as typed shows in the box.
    run.keys("{Enter}");
    ASSERT_EQ(run.resume(), Resume::AnotherCriterion);
    EXPECT_SCREEN(run.screen(), "reportgen/criteria_another");
    const Criterion& c = run.program.state.selection.criteria[1];
    EXPECT_EQ(c.field, 4);
    EXPECT_EQ(c.low, "NY");
    EXPECT_EQ(c.high, "NY");

    run.keys("N");
    ASSERT_EQ(run.resume(), Resume::OutputChoice);
    EXPECT_SCREEN(run.screen(), "reportgen/output_choice");
}

TEST(SelectionDialogue, AllGoesStraightToTheOutputChoice) {
    ReportRun run;
    mail_folder(run);
    // The lower case "a" also shows that the prompt takes either case.
    run.keys(to_all_select + "a");
    EXPECT_EQ(run.resume(), Resume::OutputChoice);
    EXPECT_EQ(run.program.state.selection.mode, SelectionMode::All);
    // An empty low value in criterion 1 shows that the criteria questions were passed over.
    EXPECT_TRUE(run.program.state.selection.criteria[1].low.empty());
}

TEST(SelectionDialogue, KeysAtTheAllSelectPrompt) {
    struct Case {
        const char* key;
        // Held as plain numbers and turned into SelectionMode and AndsMode in the checks. S gives
        // mode 2; H leaves mode 1, since reading the help page chooses nothing.
        int mode, ands;
        Resume resume;
    };
    const Case cases[] = {
        {"S", 2, 0, Resume::Entry},
        {"X", 2, 0, Resume::Entry},  // any other key selects
        {"{F1}", 2, 0, Resume::Entry},
        {"d", 2, 1, Resume::Entry},     // ANDS, then select
        {"H", 1, 0, Resume::HelpPage},  // the ANDS help page, then the prompt again
    };
    for (const Case& c : cases) {
        ReportRun run;
        mail_folder(run);
        run.keys(to_all_select);
        int beeps = run.beeps();
        run.keys(c.key);
        EXPECT_EQ(run.resume(), c.resume) << c.key;
        EXPECT_EQ(run.program.state.selection.mode, SelectionMode{c.mode}) << c.key;
        EXPECT_EQ(run.program.state.selection.ands_mode, AndsMode{c.ands}) << c.key;
        if (c.resume == Resume::HelpPage) {
            EXPECT_EQ(run.beeps(), beeps) << c.key;
            run.keys("x");
            EXPECT_EQ(run.resume(), Resume::AllSelect) << c.key;
        }
    }
}

TEST(SelectionDialogue, AndsIsShownAndSelectsEitherState) {
    ReportRun run;
    mail_folder(run);
    // D turns ANDS on and goes on to the field question. 4 picks State, NY is the low value, and
    // the last Enter repeats it as the high value.
    run.keys(to_all_select + "D4{Enter}NY{Enter}{Enter}");
    EXPECT_EQ(text_at(run.screen(), 17, 1, 4), "Ands");
    run.keys("Y4{Enter}IL{Enter}{Enter}");
    EXPECT_EQ(run.program.state.selection.criteria[2].low, "IL");
    EXPECT_EQ(text_at(run.screen(), 18, 70, 10), "Count = 2 ");
}

TEST(SelectionDialogue, FieldNumbersZeroAndTooLargeAreRefusedAnd21IsTheDate) {
    ReportRun run;
    mail_folder(run);
    run.keys(to_all_select + "S");
    // The folder has seven fields, so 8 is the first number too large. A refusal leaves the
    // dialogue at the same question, which lets the next entry follow without a new run.
    for (const char* refused : {"0{Enter}", "{Enter}", "8{Enter}", "99{Enter}"}) {
        int beeps = run.beeps();
        run.keys(refused);
        EXPECT_EQ(run.program.state.input_stage, InputStage::SelectField) << refused;
        EXPECT_EQ(run.beeps(), beeps + 1) << refused;
        EXPECT_EQ(text_at(run.screen(), 11, 55, 2), "  ") << refused;  // the digits are cleared
    }
    run.keys("21{Enter}");
    EXPECT_EQ(run.program.state.input_stage, InputStage::LowValue);
    EXPECT_EQ(run.program.state.working_names[21], "Date");
    // "---**{Date}**---" centred on column 41 - 16/2.
    EXPECT_EQ(text_at(run.screen(), 13, 33, 16), "---**{Date}**---");
    // The date takes ten characters, so the eight typed below are stored with two blanks after
    // them.
    EXPECT_EQ(run.program.state.entry.maximum, 10);
    run.keys("03-01-89{Enter}03-31-89{Enter}");
    EXPECT_EQ(run.program.state.selection.criteria[1].low, "03-01-89  ");
    EXPECT_EQ(run.program.state.selection.criteria[1].high, "03-31-89  ");
}

TEST(SelectionDialogue, TheTwentyFirstCriterionIsTheLast) {
    ReportRun run;
    mail_folder(run);
    run.keys(to_all_select + "S");
    // The Y ending each round opens the next criterion, so after 20 rounds the program is already
    // asking for the field of criterion 21.
    for (int i = 1; i <= 20; ++i) run.keys("1{Enter}a{Enter}z{Enter}Y");
    run.keys("1{Enter}");
    EXPECT_EQ(text_at(run.screen(), 18, 70, 11), "Count = 21 ");
    run.keys("a{Enter}z{Enter}");
    ASSERT_EQ(run.resume(), Resume::AnotherCriterion);
    // The same Y that opened another criterion before now leads to the output choice. The
    // criterion number still moves on to 22, one past the last criterion filled.
    run.keys("Y");
    EXPECT_EQ(run.resume(), Resume::OutputChoice);
    EXPECT_EQ(run.program.state.selection.criterion_number, 22);
    EXPECT_EQ(run.program.state.selection.criteria[21].low, "A" + std::string(19, ' '));
}

TEST(SelectionDialogue, CondensedWidthsAreUndoneForTheCriteria) {
    ReportRun run;
    mail_folder(run);
    // Condensed Print narrows Name on the work sheet to 12; a criterion on it takes 20.
    run.keys(business_keys("A", "", true, "1{Enter}1{Enter}") + "S1{Enter}");
    EXPECT_EQ(run.program.state.entry.maximum, 20);
    EXPECT_EQ(run.program.state.working_widths[1], 20.0f);
    run.keys("smith{Enter}smithz{Enter}");
    // Six letters and 14 blanks make the full 20 of Name; padded to the narrowed 12 there would be
    // just six blanks.
    EXPECT_EQ(run.program.state.selection.criteria[1].high, "SMITHZ" + std::string(14, ' '));
}

TEST(OutputChoice, OnlySOrPAnswers) {
    ReportRun run;
    mail_folder(run);
    run.keys(to_all_select + "A");
    // Esc is refused here like a wrong letter, with one beep, and does not start over as it does
    // at a pause of the screen report.
    for (const char* key : {"X", "{Esc}", "{F1}"}) {
        int beeps = run.beeps();
        run.keys(key);
        EXPECT_EQ(run.resume(), Resume::OutputChoice) << key;
        EXPECT_EQ(run.beeps(), beeps + 1) << key;
    }
    // The whole report runs within this one call and the program is back at its first question, so
    // the output is looked for at the printer. The check is that something was printed, not what.
    run.keys("p");
    EXPECT_EQ(run.resume(), Resume::FirstQuestion);
    EXPECT_FALSE(run.printed().empty());
}

}  // namespace
}  // namespace orvex::reportgen::testing
