// reportgen from its start: the opening questions, the heading entry, the key rules, Esc at
// every input stage, and a folder that cannot be loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "reportgen/key_input.h"
#include "reportgen/startup.h"
#include "tests/reportgen/design_session.h"
#include "tests/support/golden.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::row_text;
using orvex::testing::text_at;

// Tests that use this fixture share one prepared folder layout, written before the first keys.
// Tests that loop over cases or need another folder build their own DesignSession instead.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { write_seven_field_folder(s.fixture()); }
    DesignSession s;
};

TEST_F(StartupTest, FirstQuestion) {
    // The empty string presses no key, so the checks see the program as it waits at its start.
    s.keys("");
    EXPECT_SCREEN(s.screen(), "reportgen/startup/first_question");
    EXPECT_EQ(s.state().layout.number_of_fields, 7);
    EXPECT_EQ(s.state().layout.record_count, 3);
}

// Esc and "n" both end the program here but differ in what they leave behind: Esc keeps the
// question on the screen, while "n" in the next test blanks all 25 rows.
TEST_F(StartupTest, EscAtFirstQuestionEndsLeavingTheScreen) {
    s.keys("{Esc}");
    EXPECT_TRUE(s.ended());
    EXPECT_SCREEN(s.screen(), "reportgen/startup/first_question");
}

TEST_F(StartupTest, NoAtFirstQuestionClearsAndEnds) {
    s.keys("n");
    EXPECT_TRUE(s.ended());
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(row_text(s.screen(), row), std::string(80, ' ')) << row;
}

// Only Esc and "N" end the program, so Enter, a function key and a stray letter all count as yes.
// The single beep is the one the order question makes when it appears, which shows that the key
// itself was not refused.
TEST(StartupKeys, AnyOtherKeyAtFirstQuestionGoesOn) {
    for (std::string_view key : {"Y", "{Enter}", "{F1}", "x"}) {
        DesignSession s;
        write_seven_field_folder(s.fixture());
        s.keys(key);
        EXPECT_EQ(s.state().resume, Resume::OrderQuestion) << key;
        EXPECT_EQ(text_at(s.screen(), 13, 24, 34), " Print As is, or Presorted Records") << key;
        EXPECT_EQ(s.beeps(), 1) << key;
    }
}

TEST_F(StartupTest, OrderQuestionTakesOnlyAOrP) {
    s.keys("Y");
    EXPECT_SCREEN(s.screen(), "reportgen/startup/order_question");
    // Three refused keys and the question's own beep make four. Esc is among the refused ones, so
    // there is no starting over from this question.
    s.keys("{Esc}X{Enter}");
    EXPECT_EQ(s.state().resume, Resume::OrderQuestion);
    EXPECT_EQ(s.beeps(), 4);  // the question's own beep, then one per refused key
    s.keys("a");
    EXPECT_EQ(s.state().design.sorted_order_flag, SortedOrderFlag::Stored);
    EXPECT_SCREEN(s.screen(), "reportgen/startup/heading");
}

// The order file's entries 4, 2, 3 are loaded unchanged from index 1 on, and a 0 fills index 0.
// Code that walks the sorted order has to start at 1.
TEST(StartupSortedOrder, PresortedLoadsTheSortedOrder) {
    DesignSession s;
    s.fixture()
        .folder(7, "SORTED", {{"Name", 10}})
        .record({"a"})
        .record({"b"})
        .record({"c"})
        .sorted({4, 2, 3})
        .current();
    s.fixture().write();
    s.keys("YP");
    EXPECT_EQ(s.state().design.sorted_order_flag, SortedOrderFlag::Sorted);
    EXPECT_EQ(s.state().design.sorted_order, (std::vector<std::int64_t>{0, 4, 2, 3}));
    EXPECT_EQ(s.state().input_stage, InputStage::Heading);
}

// The heading box starts at column 8, so the 65th character is at column 72 and the cursor block
// follows at column 73. The position then stands at 66, one past the text, and the next letter is
// refused with a beep without changing the entry.
TEST_F(StartupTest, HeadingTakesSixtyFiveCharacters) {
    s.keys(to_layout).keys(std::string(65, 'w'));
    int before = s.beeps();
    s.keys("z");
    EXPECT_EQ(s.beeps(), before + 1);
    EXPECT_EQ(s.state().entry.text, std::string(65, 'w'));
    EXPECT_EQ(s.state().entry.position, 66);
    EXPECT_EQ(text_at(s.screen(), 13, 72, 2), "w█");
}

// An extended key goes in as the character whose code equals its scan code: PgUp is 73, the letter
// I, and PgDn is 81, the letter Q. Code 127 is also accepted as text and shown as the house sign.
TEST_F(StartupTest, PageKeysTypeLettersInTheHeading) {
    s.keys(to_layout).keys("a{PgUp}{PgDn}{#127}");
    EXPECT_EQ(s.state().entry.text, "aIQ\x7f");
    EXPECT_EQ(text_at(s.screen(), 13, 8, 4), "aIQ⌂");
    EXPECT_EQ(s.screen().at(13, 9).fg, 11);
    // Up is not among the text rule's keys, nor Alt-Q; Ctrl-P calls help.
    int before = s.beeps();
    // Up and Alt-Q account for the two beeps. Ctrl-P opens the help page silently, and leaving
    // that page must bring back the entry with the text typed so far.
    s.keys("{Up}{Alt-Q}{Ctrl-P}");
    EXPECT_EQ(s.beeps(), before + 2);
    EXPECT_EQ(s.state().resume, Resume::HelpPage);
    s.keys("x");
    EXPECT_EQ(s.state().resume, Resume::Entry);
    EXPECT_EQ(s.state().entry.text, "aIQ\x7f");
}

// Backspace at position 1 still writes its blank one column to the left of the text, at column 7,
// though the position and the cursor stay at the start. The second half shows that a backspace
// after letters removes just the last one, and that the entry goes on from there.
TEST_F(StartupTest, BackspaceAsFirstHeadingKeyBeepsAndStays) {
    s.keys(to_layout);
    int before = s.beeps();
    s.keys("{BS}");
    EXPECT_EQ(s.beeps(), before + 1);
    EXPECT_EQ(s.state().entry.position, 1);
    EXPECT_EQ(s.screen().cursor_row(), 13);
    EXPECT_EQ(s.screen().cursor_column(), 8);
    EXPECT_EQ(s.screen().at(13, 7).ch, ' ');  // the box's left side gave way to the blank
    EXPECT_EQ(s.screen().at(13, 7).fg, 15);
    s.keys("ab{BS}c");
    EXPECT_EQ(s.state().entry.text, "ac");
    EXPECT_EQ(text_at(s.screen(), 13, 8, 3), "ac ");
}

TEST_F(StartupTest, EnterOnTheHeadingShowsTheLayoutScreen) {
    s.keys(to_layout).keys("Sales{Enter}");
    // Enter moves the typed text from the entry into the design. Until then it is held in the
    // entry state alone.
    EXPECT_EQ(s.state().design.heading, "Sales");
    EXPECT_EQ(s.state().input_stage, InputStage::RegularMarked);
}

// Esc at every input stage starts the program over: the first question again, every choice
// gone, the folder loaded afresh (the condensed names and widths are whole again).
TEST(StartupEsc, EscAtEveryStageStartsOver) {
    struct Case {
        std::string_view keys;
        InputStage stage;  // the stage Esc is pressed in
    };
    // The key strings mostly build on one another. After the heading, Down and Enter choose
    // Condensed Print, Enter takes the business layout, "1" with Enter picks the first field, and
    // an Enter each answers the spacing and ends the picking. "S" then leads into the criteria.
    // The eighth case stops with a digit typed but not entered.
    const Case cases[] = {
        {"YAhead", InputStage::Heading},
        {"YAhead{Enter}", InputStage::RegularMarked},
        {"YAhead{Enter}{Down}", InputStage::CondensedMarked},
        {"YAhead{Enter}{Down}{Enter}", InputStage::BusinessMarked},
        {"YAhead{Enter}{Down}{Enter}{Up}", InputStage::MailMarked},
        {"YAhead{Enter}{Down}{Enter}{Enter}", InputStage::FieldNumber},
        {"YAhead{Enter}{Down}{Enter}{Enter}1{Enter}", InputStage::Spacing},
        {"YAhead{Enter}{Down}{Enter}{Enter}1{Enter}{Enter}1", InputStage::FieldNumber},
        {"YAhead{Enter}{Down}{Enter}{Enter}1{Enter}{Enter}{Enter}S", InputStage::SelectField},
        {"YAhead{Enter}{Down}{Enter}{Enter}1{Enter}{Enter}{Enter}S1{Enter}", InputStage::LowValue},
        {"YAhead{Enter}{Down}{Enter}{Enter}1{Enter}{Enter}{Enter}S1{Enter}A{Enter}", InputStage::HighValue},
    };
    for (const Case& c : cases) {
        DesignSession s;
        write_seven_field_folder(s.fixture());
        s.keys(c.keys);
        // An assertion rather than an expectation: if the keys led to another stage, the checks
        // after Esc would pass or fail for the wrong stage.
        ASSERT_EQ(s.state().input_stage, c.stage) << c.keys;
        s.keys("{Esc}");
        EXPECT_EQ(s.state().resume, Resume::FirstQuestion) << c.keys;
        EXPECT_SCREEN(s.screen(), "reportgen/startup/first_question");
        EXPECT_EQ(s.state().design.heading, "") << c.keys;
        EXPECT_EQ(s.state().design.picks[1], 0) << c.keys;
        EXPECT_EQ(s.state().design.print_type, PrintType::None) << c.keys;
        // Condensed Print shortens names and widths in place, so the full 20 characters here and
        // the width of 20 below show that the folder was loaded again in the cases that chose it.
        EXPECT_EQ(s.state().working_names[1], "Name                ") << c.keys;
        EXPECT_EQ(s.state().working_widths[1], 20.0f) << c.keys;
        EXPECT_EQ(s.state().input_stage, InputStage::None) << c.keys;
    }
}

// Each rule turns a key into one code or refuses it, and the same key can come out differently by
// rule. PgDn gives 81 under the menu rule and the letter Q, also 81, under the text rule, while
// Alt-Q gives 16 under the digits rule and is refused by the text rule.
TEST(StartupKeyRules, EachRuleAcceptsItsKeys) {
    struct Case {
        const ReportKeyRule* rule;
        Key key;
        int expected;  // -1: refused
    };
    const Case cases[] = {
        {&digits_rule, Key::character('7'), '7'},
        {&digits_rule, Key::character('h'), 'h'},
        {&digits_rule, Key::character('A'), -1},
        {&digits_rule, Key::character(' '), -1},
        {&digits_rule, Key::character(keycode::Tab), 9},  // codes 8-27 all pass
        {&digits_rule, Key::character(16), 16},           // Ctrl-P
        {&digits_rule, Key::extended(scan::AltQ), 16},    // Alt-Q stands for code 16
        {&digits_rule, Key::extended(scan::AltA), 30},
        {&digits_rule, Key::extended(scan::PgUp), -1},
        {&digits_rule, Key::extended(27), 27},  // scan 27 is taken as Esc
        {&menu_rule, Key::extended(scan::PgDn), 81},
        {&menu_rule, Key::extended(scan::Up), 72},
        {&menu_rule, Key::extended(scan::Left), -1},
        {&menu_rule, Key::character('1'), -1},
        {&menu_rule, Key::character(keycode::Enter), 13},
        {&text_rule, Key::character('z'), 'z'},
        {&text_rule, Key::character(127), 127},
        {&text_rule, Key::character(128), -1},
        {&text_rule, Key::character(7), -1},
        {&text_rule, Key::extended(scan::PgUp), 'I'},
        {&text_rule, Key::extended(scan::PgDn), 'Q'},
        {&text_rule, Key::extended(scan::AltQ), -1},
        {&text_rule, Key::extended(scan::Down), -1},
    };
    for (const Case& c : cases) {
        auto got = accept_report_key(*c.rule, c.key);
        // A refused key comes back as an empty optional, which is turned into -1 so that both
        // outcomes fit in one table column.
        EXPECT_EQ(got ? int(*got) : -1, c.expected) << describe_key(c.key);
    }
    // The addresses are compared, so each stage must return the shared rule object itself and not
    // an equal copy.
    EXPECT_EQ(&rule_for_stage(InputStage::Heading), &text_rule);
    EXPECT_EQ(&rule_for_stage(InputStage::LowValue), &text_rule);
    EXPECT_EQ(&rule_for_stage(InputStage::BusinessMarked), &menu_rule);
    EXPECT_EQ(&rule_for_stage(InputStage::FieldNumber), &digits_rule);
    EXPECT_EQ(&rule_for_stage(InputStage::SelectField), &digits_rule);
}

TEST(StartupFailure, AFolderThatCannotLoadEndsAfterAKey) {
    DesignSession s;
    write_seven_field_folder(s.fixture());
    s.fixture().nc("0   ");
    s.fixture().write();
    s.keys("");
    EXPECT_EQ(s.state().resume, Resume::StartupFailed);
    EXPECT_SCREEN(s.screen(), "reportgen/startup/load_failure");
    // "Y" would go on from the first question, but after a failed start it just ends the program.
    s.keys("Y");
    EXPECT_TRUE(s.ended());
}

// reportgen only reads: a missing data file, sorted order or ALRM reads as empty and is
// never created.
TEST(StartupFailure, FilesItOnlyReadsAreNotCreated) {
    // Names are gathered in a set because a directory lists its files in no fixed order. Only
    // names are compared, so this catches files created or removed, not changed contents.
    auto names = [](const std::filesystem::path& dir) {
        std::set<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir)) found.insert(e.path().filename().string());
        return found;
    };
    {
        DesignSession s;
        // With the null pointer the folder gets no sorted order file, which the assertion below
        // confirms before the program runs.
        write_seven_field_folder(s.fixture(), nullptr);
        s.fixture().write();
        const auto before = names(s.rig().data_dir());
        ASSERT_FALSE(before.contains("SWAPING 1"));
        s.keys("YP");
        // Only the filler at index 0 is left, so a missing order means no sorted records and not a
        // failed start.
        EXPECT_EQ(s.state().design.sorted_order, (std::vector<std::int64_t>{0}));
        s.keys("Report{Enter}");
        EXPECT_EQ(names(s.rig().data_dir()), before);
    }
    {
        DesignSession s;
        write_seven_field_folder(s.fixture());
        s.fixture().write();
        // Removed after the fixture is written, so everything else still refers to the data file.
        // The start fails, and the file must not reappear as an empty one.
        std::filesystem::remove(s.rig().data_dir() / "MAIL.F");
        const auto before = names(s.rig().data_dir());
        s.keys("");
        EXPECT_EQ(s.state().resume, Resume::StartupFailed);
        EXPECT_EQ(names(s.rig().data_dir()), before);
    }
}

}  // namespace
}  // namespace orvex::reportgen::testing
