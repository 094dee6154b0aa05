// The screen report on the headless console: its pauses, the end line, the totals screen,
// selected and deleted records, Condensed Print and the screen labels, as golden screens.

#include <gtest/gtest.h>

#include "tests/reportgen/output_rig.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::row_text;

// SALES: Name (10), City (8), Paid$ (8), Qty# (8), Owed$ (8); record i (1-based) is
// "Name i", a city by its parity, i * 1.25 paid, i pieces, 100 - i owed.
FixtureFolder& sales(ReportRun& run, int records) {
    auto& f = run.fixture.folder(1, "SALES", {{"Name", 10}, {"City", 8}, {"Paid$", 8}, {"Qty#", 8}, {"Owed$", 8}});
    for (int i = 1; i <= records; ++i)
        f.record({"Name " + std::to_string(i), i % 2 ? "Boston" : "Salem", i * 1.25, i, 100.0 - i});
    return f;
}

// Name, Paid$ and Qty# one blank apart.
const std::string name_paid_qty = "1{Enter}1{Enter}3{Enter}1{Enter}4{Enter}1{Enter}";

TEST(ScreenReport, PausesAfter21RecordsWithTheColumnLineAgainThenEndsWithTotals) {
    ReportRun run;
    sales(run, 30).current();
    run.fixture.write();
    run.keys(business_keys("A", "", false, name_paid_qty) + "AS");
    EXPECT_EQ(run.resume(), Resume::ScreenReportPause);
    EXPECT_SCREEN(run.screen(), "reportgen/screen_report/first_pause");
    run.keys("x");  // the next records scroll in under the second column line
    EXPECT_EQ(run.resume(), Resume::EndOfRecords);
    EXPECT_SCREEN(run.screen(), "reportgen/screen_report/end_of_records");
    run.keys("x");
    EXPECT_EQ(run.resume(), Resume::TotalsScreen);
    EXPECT_SCREEN(run.screen(), "reportgen/screen_report/totals");
    run.keys("x");
    EXPECT_EQ(run.resume(), Resume::FirstQuestion);
    EXPECT_TRUE(run.printed().empty());
}

TEST(ScreenReport, EscIsSeenOnlyAtAPause) {
    {
        ReportRun run;
        sales(run, 30).current();
        run.fixture.write();
        run.keys(business_keys("A", "", false, name_paid_qty) + "AS{Esc}");
        EXPECT_EQ(run.resume(), Resume::FirstQuestion) << "Esc at the pause starts over";
    }
    {
        // Typed while the records are written, Esc waits in the keyboard until the pause.
        ReportRun run;
        sales(run, 30).current();
        run.fixture.write();
        run.keys(business_keys("A", "", false, name_paid_qty) + "AS");
        ASSERT_EQ(run.resume(), Resume::ScreenReportPause);
        const int polls = run.rig.device().polls();
        run.keys("{poll:Esc}");
        EXPECT_EQ(run.rig.device().polls(), polls) << "the screen report never polls";
        EXPECT_EQ(run.resume(), Resume::FirstQuestion);
    }
    {
        // With fewer records than a screenful there is no pause: straight to the end line.
        ReportRun run;
        sales(run, 21).current();
        run.fixture.write();
        run.keys(business_keys("A", "", false, name_paid_qty) + "AS");
        EXPECT_EQ(run.resume(), Resume::EndOfRecords);
    }
}

TEST(ScreenReport, ATwoLineLayoutPausesAfterNineRecords) {
    ReportRun run;
    FixtureFolder& folder = run.fixture.folder(1, "WIDE", {{"Name", 30}, {"Street", 50}});
    for (int i = 1; i <= 12; ++i) folder.record({"N" + std::to_string(i), "S" + std::to_string(i)});
    folder.current();
    run.fixture.write();
    run.keys(business_keys("A", "", false, "1{Enter}1{Enter}2{Enter}1{Enter}"));
    ASSERT_EQ(run.program.state.design.two_line_flag, TwoLineFlag::TwoLines);
    run.keys("AS");
    EXPECT_EQ(run.resume(), Resume::ScreenReportPause);
    // The column line and nine records of two rows each, then the column line again.
    EXPECT_EQ(row_text(run.screen(), 19).substr(0, 3), "N9 ");
    EXPECT_EQ(row_text(run.screen(), 21).substr(0, 4), "Name");
    run.keys("x");
    EXPECT_EQ(run.resume(), Resume::EndOfRecords);
}

TEST(ScreenReport, SelectedRecordsInTwoColoursWithoutTheDeletedOnes) {
    ReportRun run;
    sales(run, 4).deleted_record({"Gone", "Salem", 99.0, 99, 1.0}).record({"Last", "Salem", 2.0, 2, 3.0}).current();
    run.fixture.write();
    // Select on City from "SALEM" to "SALEM": records 2, 4 and the last; the deleted one never.
    run.keys(business_keys("A", "", false, name_paid_qty) + "S2{Enter}salem{Enter}{Enter}NS");
    EXPECT_EQ(run.resume(), Resume::EndOfRecords);
    EXPECT_SCREEN(run.screen(), "reportgen/screen_report/selected");
    run.keys("x");
    EXPECT_EQ(row_text(run.screen(), 1).substr(0, 20), "Number totaled =  3 ");
    EXPECT_EQ(row_text(run.screen(), 4).substr(0, 25), "Paid$        $       9.50");  // row 3: Name
}

TEST(ScreenReport, ATextPickBetweenTwoMoneyPicksLeavesAnEmptyTotalsRow) {
    ReportRun run;
    sales(run, 3).current();
    run.fixture.write();
    // Paid$, Name, Owed$.
    run.keys(business_keys("A", "", false, "3{Enter}1{Enter}1{Enter}1{Enter}5{Enter}1{Enter}") + "AS");
    ASSERT_EQ(run.resume(), Resume::EndOfRecords);
    run.keys("x");
    EXPECT_SCREEN(run.screen(), "reportgen/screen_report/totals_with_a_text_pick");
}

TEST(ScreenReport, CondensedColumnLineBlinksItsNotice) {
    ReportRun run;
    // "Amount$" shortened for Condensed Print loses its "$"; the value still shows as money.
    run.fixture.folder(1, "SALES", {{"Name", 10}, {"Amount$", 8}})
        .record({"Ann", 12.5})
        .record({"Bo", 1234.5})
        .current();
    run.fixture.write();
    run.keys(business_keys("A", "", true, "1{Enter}1{Enter}2{Enter}1{Enter}") + "AS");
    EXPECT_EQ(run.resume(), Resume::EndOfRecords);
    EXPECT_SCREEN(run.screen(), "reportgen/screen_report/condensed");
}

std::string mail_keys(char size, std::string_view picks) {
    return std::string("YA{Enter}{Enter}{Down}{Enter}") + size + std::string(picks) + "{Enter}AS";
}

TEST(ScreenLabels, FiveThreeLineOrFourFourLineLabelsAScreen) {
    struct Case {
        char size;
        std::string_view picks;
        const char* golden;
    };
    const Case cases[] = {
        {'3', "1{Enter}2{Enter}2{Enter}1{Enter}2{Enter}", "reportgen/screen_report/labels_3_lines"},
        {'4', "1{Enter}2{Enter}1{Enter}2{Enter}1{Enter}2{Enter}", "reportgen/screen_report/labels_4_lines"},
    };
    for (const Case& c : cases) {
        ReportRun run;
        sales(run, 7).current();
        run.fixture.write();
        run.keys(mail_keys(c.size, c.picks));
        EXPECT_EQ(run.resume(), Resume::ScreenReportPause) << c.size;
        EXPECT_SCREEN(run.screen(), c.golden);
        run.keys("x");
        EXPECT_EQ(run.resume(), Resume::EndOfRecords) << c.size;
        run.keys("x");
        EXPECT_EQ(row_text(run.screen(), 1).substr(0, 20), "Number totaled =  7 ") << c.size;
    }
}

}  // namespace
}  // namespace orvex::reportgen::testing
