// The error handler: printer faults through the fake printer, a short sorted order and a
// numeric field too narrow to decode.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/reportgen/output_rig.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::text_at;

void small_folder(ReportRun& run, int records = 3) {
    FixtureFolder& f = run.fixture.folder(1, "SALES", {{"Name", 10}, {"Paid$", 8}});
    for (int i = 1; i <= records; ++i) f.record({"R" + std::to_string(i), 1.0 * i});
    f.current();
    run.fixture.write();
}

const std::string to_output_choice = business_keys("A", "", false, "1{Enter}1{Enter}2{Enter}1{Enter}") + "A";

int pauses(ReportRun& run) {
    int n = 0;
    for (const auto& e : run.rig.device().events())
        if (e.kind == SoundEvent::Kind::Pause && e.millis == 1500) ++n;
    return n;
}

// The cells of the message at row 13 from column 30: blinking white on the report's blue.
void expect_message(ReportRun& run, std::string_view text) {
    EXPECT_EQ(text_at(run.screen(), 13, 30, static_cast<int>(text.size())), text);
    const Cell& cell = run.screen().at(13, 30);
    EXPECT_EQ(cell.fg, 15);
    EXPECT_TRUE(cell.blink);
    EXPECT_EQ(cell.bg, 1);
}

TEST(ErrorHandler, FaultAndOutOfPaperGoBackToTheChoiceAndAReprintStartsAfresh) {
    struct Case {
        DosError error;
        std::string_view message;
    };
    for (Case c : {Case{DosError::DeviceFault, "Please turn on printer"},
                   Case{DosError::OutOfPaper, "Out of paper          "}}) {
        ReportRun clean;
        small_folder(clean);
        clean.keys(to_output_choice + "P");
        const std::string whole_report = clean.printed();

        ReportRun run;
        small_folder(run);
        run.rig.printer().fail_with(c.error, 300);  // in the middle of the report
        run.keys(to_output_choice + "P");
        expect_message(run, c.message);
        EXPECT_EQ(run.resume(), Resume::OutputChoice);
        EXPECT_FALSE(run.rig.printer().job_open());  // the broken report is a job of its own

        // Other keys beep; P prints the whole report again from page 1 with fresh totals.
        int beeps = run.beeps();
        run.rig.printer().recover();
        run.keys("X");
        EXPECT_EQ(run.beeps(), beeps + 1);
        run.keys("P");
        auto jobs = run.rig.printer().jobs();
        ASSERT_EQ(jobs.size(), 2u) << c.message;
        EXPECT_EQ(jobs[1], whole_report) << c.message;
        EXPECT_EQ(run.resume(), Resume::FirstQuestion);
    }
}

TEST(ErrorHandler, TimeoutDrawsTheChoiceAgain) {
    ReportRun run;
    small_folder(run);
    run.rig.printer().fail_with(DosError::DeviceTimeout);
    run.keys(to_output_choice + "P");
    EXPECT_EQ(run.resume(), Resume::OutputChoice);
    EXPECT_EQ(text_at(run.screen(), 11, 31, 21), "(S)creen or (P)rinter");
    EXPECT_EQ(text_at(run.screen(), 13, 30, 22), std::string(22, ' '));
    EXPECT_TRUE(run.program.state.selection.mode == SelectionMode::All);  // design and selection kept
}

TEST(ErrorHandler, DeviceUnavailableShowsItsMessageHoldsItAndStartsOver) {
    ReportRun run;
    small_folder(run);
    run.rig.printer().fail_with(DosError::DeviceUnavailable);
    run.keys(to_output_choice + "P", ReportRun::Stop::AfterError);
    expect_message(run, "Device not available  ");
    EXPECT_EQ(pauses(run), 1);
    EXPECT_EQ(run.resume(), Resume::Start);
    run.keys("");
    EXPECT_EQ(run.resume(), Resume::FirstQuestion);
}

TEST(ErrorHandler, ShortSortedOrderPrintsWhatItHasThenAsksForAResort) {
    ReportRun run;
    FixtureFolder& f = run.fixture.folder(1, "SALES", {{"Name", 10}, {"Paid$", 8}});
    for (int i = 1; i <= 5; ++i) f.record({"R" + std::to_string(i + 1), 1.0});
    f.sorted({4, 2, 6}).current();
    run.fixture.write();
    run.keys(business_keys("P", "", false, "1{Enter}1{Enter}") + "AP", ReportRun::Stop::AfterError);
    expect_message(run, "Please resort the folder");
    EXPECT_EQ(pauses(run), 1);
    EXPECT_EQ(run.resume(), Resume::Start);
    std::string printed = run.printed();
    EXPECT_LT(printed.find("R4"), printed.find("R2"));
    EXPECT_LT(printed.find("R2"), printed.find("R6"));
    EXPECT_EQ(printed.find("R3"), std::string::npos);
    EXPECT_EQ(printed.find("Number totaled"), std::string::npos);
    EXPECT_FALSE(run.rig.printer().job_open());
}

TEST(ErrorHandler, SortedOrderNamingARecordPastTheEndAsksForAResortThere) {
    ReportRun run;
    FixtureFolder& f = run.fixture.folder(1, "SALES", {{"Name", 10}, {"Paid$", 8}});
    for (int i = 1; i <= 5; ++i) f.record({"R" + std::to_string(i + 1), 1.0});
    f.sorted({4, 9, 2, 3, 5}).current();
    run.fixture.write();
    run.keys(business_keys("P", "", false, "1{Enter}1{Enter}") + "AP", ReportRun::Stop::AfterError);
    expect_message(run, "Please resort the folder");
    std::string printed = run.printed();
    EXPECT_NE(printed.find("R4"), std::string::npos);
    // No empty phantom record for 9, and nothing after it as though the order were sound.
    EXPECT_EQ(printed.find("R2"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Number totaled"), std::string::npos) << printed;
}

TEST(ErrorHandler, NumericFieldNarrowerThanEightBytesStartsOverNamingTheDataFile) {
    ReportRun run;
    run.fixture.folder(1, "SALES", {{"Name", 10}, {"Pd$", 4}}).record({"Ann", 1.0}).current();
    run.fixture.write();
    run.keys(business_keys("A", "", false, "1{Enter}1{Enter}2{Enter}1{Enter}") + "AP", ReportRun::Stop::AfterError);
    expect_message(run, "Cannot read C:SALES.F (error 5)");
    EXPECT_EQ(run.resume(), Resume::Start);
    EXPECT_EQ(pauses(run), 1);
    EXPECT_EQ(run.printed().find("Ann"), std::string::npos) << run.printed();  // the header only
    EXPECT_FALSE(run.rig.printer().job_open());
}

// A start over that has no message of its own says what failed, so that a failure that comes
// back at every try is never silent.
TEST(ErrorHandler, UnreadableFilesAreNamedBeforeTheStartOver) {
    struct Case {
        const char* file;  // made a directory, which no record file can be
        std::string keys;
        std::string_view message;
    };
    const Case cases[] = {
        {"ALRM", "YA{Enter}{Enter}{Enter}", "Cannot read ALRM (error 75)"},
        {"SWAPING 1", "YP", "Cannot read SWAPING 1 (error 75)"},
    };
    for (const Case& c : cases) {
        ReportRun run;
        small_folder(run);
        std::filesystem::remove(run.rig.data_dir() / c.file);
        std::filesystem::create_directory(run.rig.data_dir() / c.file);
        run.keys(c.keys, ReportRun::Stop::AfterError);
        ASSERT_TRUE(run.errored) << c.file;
        EXPECT_EQ(text_at(run.screen(), 13, 30, static_cast<int>(c.message.size())), c.message);
        EXPECT_TRUE(run.screen().at(13, 30).blink);
        EXPECT_EQ(pauses(run), 1) << c.file;
        EXPECT_EQ(run.resume(), Resume::Start);
    }
}

// The memo alarm is advisory: an ALRM that cannot be read is shown once, and from then on the
// picks go on without it, so a report can still be printed.
TEST(ErrorHandler, UnreadableAlarmIsShownOnceThenSkipped) {
    ReportRun run;
    small_folder(run);
    std::filesystem::remove(run.rig.data_dir() / "ALRM");
    std::filesystem::create_directory(run.rig.data_dir() / "ALRM");
    run.keys("YA{Enter}{Enter}{Enter}", ReportRun::Stop::AfterError);
    ASSERT_TRUE(run.errored);
    run.errored = false;
    run.keys("");
    EXPECT_EQ(run.resume(), Resume::FirstQuestion);
    run.keys(to_output_choice + "P");
    EXPECT_FALSE(run.errored);
    EXPECT_NE(run.printed().find("Number totaled"), std::string::npos) << run.printed();
}

TEST(ErrorHandler, AnyOtherErrorStartsOver) {
    ReportRun run;
    small_folder(run);
    run.keys(to_output_choice);
    run.program.handle_error(DosError::DiskFull);
    EXPECT_EQ(text_at(run.screen(), 13, 30, 32), "Cannot read C:SALES.F (error 61)");
    EXPECT_EQ(run.resume(), Resume::Start);
    run.keys("");
    EXPECT_EQ(run.resume(), Resume::FirstQuestion);
}

}  // namespace
}  // namespace orvex::reportgen::testing
