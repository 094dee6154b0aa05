// Rapid-Scan from the design screen: the start number and its rounding, the end of records,
// a negative start through the error handler, Esc and the cursor afterwards.

#include <gtest/gtest.h>

#include "tests/reportgen/output_rig.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::text_at;

// Nine data records, the fifth deleted; fields Name, City, Paid$ and Qty#.
void nine_records(ReportRun& run) {
    auto& f = run.fixture.folder(1, "SALES", {{"Name", 10}, {"City", 8}, {"Paid$", 8}, {"Qty#", 8}});
    for (int i = 1; i <= 9; ++i) {
        // The deleted record keeps its place in the numbering, so "Name 6" is still record 6 and a
        // start at 5 has something to find.
        if (i == 5)
            f.deleted_record({"Gone", "Nowhere", 5.0, 5});
        else
            f.record({"Name " + std::to_string(i), "Boston", i * 1000.5, i});
    }
    f.alarm("23:59:59").current();
    run.fixture.write();
}

// The Enter after YA leaves the heading empty and goes on to the menu.
const std::string at_menu = "YA{Enter}";                // input stage 1, cursor hidden
const std::string at_pick = "YA{Enter}{Enter}{Enter}";  // input stage 9, cursor shown

TEST(RapidScan, StartNumbersAndTheLastRecord) {
    struct Case {
        std::string typed;
        std::string shown;  // the record number at row 16, column 9
    };
    // 2.5 and 3.5 are needed together: rounding halves up would give 3 and 4, dropping the
    // fraction 2 and 3, and only halves to even gives 2 and 4.
    const Case cases[] = {
        {"15", " 9 "},   // beyond the last: the last
        {"2.5", " 2 "},  // halves to even
        {"3.5", " 4 "},
        {"", " 1 "},  // nothing typed: the first
        {"0", " 1 "},
        {"5", " 5 "},  // a deleted record is shown like any other
    };
    for (const Case& c : cases) {
        ReportRun run;
        nine_records(run);
        run.keys(at_menu + "{Alt-A}" + c.typed + "{Enter}");
        EXPECT_EQ(run.resume(), Resume::RapidScanRecord) << c.typed;
        // The blanks on both sides are part of the check: without them a 1 would also match the
        // start of 10 or 15.
        EXPECT_EQ(text_at(run.screen(), 16, 9, 3), c.shown) << c.typed;
        if (c.typed == "15") { EXPECT_SCREEN(run.screen(), "reportgen/rapid_scan/last_record"); }
    }
}

TEST(RapidScan, StartAtTheEndGoesStraightToTheEndMessage) {
    ReportRun run;
    nine_records(run);
    // Ten is one past the ninth record. It is not brought back to 9 as 15 is, so no record is
    // shown before the end message.
    run.keys(at_menu + "{Alt-A}10{Enter}");
    EXPECT_EQ(run.resume(), Resume::RapidScanEnd);
    EXPECT_SCREEN(run.screen(), "reportgen/rapid_scan/end_of_records");
    run.keys("x");
    EXPECT_EQ(run.resume(), Resume::Entry);
    EXPECT_EQ(run.program.state.input_stage, InputStage::RegularMarked);
}

TEST(RapidScan, EveryKeyShowsTheNextRecordUntilTheEnd) {
    ReportRun run;
    nine_records(run);
    run.keys(at_menu + "{Alt-A}8{Enter}");
    EXPECT_EQ(text_at(run.screen(), 16, 9, 3), " 8 ");
    run.keys(" ");
    EXPECT_EQ(text_at(run.screen(), 16, 9, 3), " 9 ");
    EXPECT_EQ(text_at(run.screen(), 18, 14, 6), "Name 9");
    run.keys(" ");
    EXPECT_EQ(run.resume(), Resume::RapidScanEnd);
}

TEST(RapidScan, ANegativeStartIsABadRecordNumber) {
    ReportRun run;
    nine_records(run);
    // AfterError holds the run once the handler has drawn its message; otherwise the start over
    // would go on to the first question before the screen could be looked at.
    run.keys(at_menu + "{Alt-A}-3{Enter}", ReportRun::Stop::AfterError);
    EXPECT_TRUE(run.errored);
    EXPECT_EQ(text_at(run.screen(), 13, 30, 24), "Please resort the folder");
    // An empty script adds no key and just lets the held program run on to its next wait.
    run.keys("");
    EXPECT_EQ(run.resume(), Resume::FirstQuestion);  // started over
}

TEST(RapidScan, EscOnTheFirstRecordRedrawsTheSheetAndSetsTheCursorByStage) {
    {
        ReportRun run;
        nine_records(run);
        // Enter with nothing typed starts at record 1, so Esc is pressed there and the end message
        // is not reached.
        run.keys(at_menu + "{Alt-A}{Enter}{Esc}");
        EXPECT_EQ(run.resume(), Resume::Entry);
        EXPECT_FALSE(run.screen().cursor_shown()) << "from a menu stage";
        EXPECT_SCREEN(run.screen(), "reportgen/rapid_scan/after_from_menu");
    }
    {
        ReportRun run;
        nine_records(run);
        run.keys(at_pick + "{Alt-A}{Enter}{Esc}");
        EXPECT_EQ(run.resume(), Resume::Entry);
        EXPECT_EQ(run.program.state.input_stage, InputStage::FieldNumber);
        EXPECT_TRUE(run.screen().cursor_shown()) << "from the pick prompt";
        EXPECT_EQ(run.screen().cursor_row(), 10);
        EXPECT_EQ(run.screen().cursor_column(), 48);
    }
    {
        // The label preview drawn again after the scan hides the cursor as it draws; the pick
        // entry of a Mail Format layout still gets its cursor back.
        ReportRun run;
        nine_records(run);
        // The third Enter, after Down, takes Mail Format, and 3 is its number of lines; that leads
        // to the pick prompt with the label preview on the screen.
        run.keys("YA{Enter}{Enter}{Down}{Enter}3{Alt-A}{Enter}{Esc}");
        EXPECT_EQ(run.resume(), Resume::Entry);
        EXPECT_EQ(run.program.state.input_stage, InputStage::FieldNumber);
        EXPECT_EQ(text_at(run.screen(), 18, 35, 13), "Mailing Label");
        EXPECT_TRUE(run.screen().cursor_shown()) << "from the pick prompt of Mail Format";
        EXPECT_EQ(run.screen().cursor_row(), 10);
        EXPECT_EQ(run.screen().cursor_column(), 48);
    }
}

TEST(RapidScan, FromTheHeadingTheSheetIsPaintedOverItAndTheHeadingGoesOn) {
    ReportRun run;
    nine_records(run);
    // Alt-A comes in the middle of the heading, before its Enter, so the 2 must go to the start
    // prompt and not into the text.
    run.keys("YAHi{Alt-A}2{Enter}");
    EXPECT_EQ(text_at(run.screen(), 18, 14, 6), "Name 2");
    run.keys("{Esc}");
    EXPECT_EQ(run.resume(), Resume::Entry);
    EXPECT_EQ(run.program.state.input_stage, InputStage::Heading);
    EXPECT_EQ(text_at(run.screen(), 25, 1, 26), "Use (ALT-A) for Rapid-Scan");
    EXPECT_TRUE(run.screen().cursor_shown());
    EXPECT_EQ(run.screen().cursor_row(), 13);
    EXPECT_EQ(run.screen().cursor_column(), 10);
    // The entry goes on from what was typed before the scan: "Hi" and "!" make "Hi!".
    run.keys("!{Enter}");
    EXPECT_EQ(run.program.state.design.heading, "Hi!");
}

TEST(RapidScan, AValueTooWideForItsRowIsCutAtTheRowsEnd) {
    ReportRun run;
    // Fields are shown from row 18 down, one to a row, so the eighth, Paid$, lands on row 25, the
    // bottom one. There a value running past the row's end would scroll the screen and move SALES
    // off row 1.
    auto& f = run.fixture.folder(
        1, "SALES", {{"Name", 10}, {"C2", 1}, {"C3", 1}, {"C4", 1}, {"C5", 1}, {"C6", 1}, {"C7", 1}, {"Paid$", 8}});
    f.record({"Big", "a", "b", "c", "d", "e", "f", 1e300}).current();
    run.fixture.write();
    run.keys(at_menu + "{Alt-A}{Enter}");
    ASSERT_EQ(run.resume(), Resume::RapidScanRecord);
    EXPECT_EQ(text_at(run.screen(), 1, 3, 5), "SALES") << "nothing scrolled";
    EXPECT_EQ(text_at(run.screen(), 25, 1, 5), "Paid$");
    EXPECT_EQ(text_at(run.screen(), 25, 14, 3), "$%1");
    EXPECT_EQ(text_at(run.screen(), 16, 1, 9), "Record # ");
}

TEST(RapidScan, AWideValueLeavesNothingBehindUnderTheNextRecord) {
    ReportRun run;
    run.fixture.folder(1, "SALES", {{"Name", 10}, {"Paid$", 8}})
        .record({"Rich", 1250000.0})
        .record({"Poor", 425.55})
        .current();
    run.fixture.write();
    run.keys(at_menu + "{Alt-A}{Enter}");
    // The wide value fills columns 14 to 27, the next one only 14 to 25. Were the rest of the row
    // not blanked, two zeros would stay behind in columns 26 and 27.
    EXPECT_EQ(text_at(run.screen(), 19, 14, 16), "$%1,250,000.00  ");
    run.keys(" ");
    EXPECT_EQ(text_at(run.screen(), 19, 14, 16), "$     425.55    ");
}

TEST(RapidScan, TheStartNumberIsTypedAtAShownCursor) {
    ReportRun run;
    nine_records(run);
    run.keys(at_menu + "{Alt-A}4");  // from a menu stage, where the cursor is hidden
    // The 24 cells from column 30 end at column 53, so the cursor belongs at 54, just after the
    // typed 4.
    EXPECT_EQ(text_at(run.screen(), 16, 30, 24), "Enter # to start scan  4");
    EXPECT_TRUE(run.screen().cursor_shown());
    EXPECT_EQ(run.screen().cursor_row(), 16);
    EXPECT_EQ(run.screen().cursor_column(), 54);
    run.keys("{Enter}");
    EXPECT_FALSE(run.screen().cursor_shown()) << "hidden while the records are shown";
}

TEST(RapidScan, AFolderWithoutDataRecordsNeverShowsItsHeaderRecord) {
    // With no data records there is neither a first one for the empty entry nor a last one to
    // bring 5 down to, so all three starts go to the end.
    for (const std::string typed : {"", "1", "5"}) {
        ReportRun run;
        run.fixture.folder(1, "EMPTY", {{"Name", 10}, {"Paid$", 8}}).current();
        run.fixture.write();
        run.keys(at_menu + "{Alt-A}" + typed + "{Enter}");
        EXPECT_EQ(run.resume(), Resume::RapidScanEnd) << typed;
        EXPECT_EQ(text_at(run.screen(), 16, 1, 12), "Record #    ") << typed;
        EXPECT_EQ(text_at(run.screen(), 18, 14, 10), "          ") << typed;
    }
}

}  // namespace
}  // namespace orvex::reportgen::testing
