// Kept designs printed again without the dialogue: the same bytes as the interactive run,
// refusals of designs that no longer fit, the printer errors as exit statuses, and keeping,
// naming and listing designs.

#include "reportgen/kept/kept_design_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "reportgen/kept/design_store.h"
#include "tests/reportgen/output_rig.h"

namespace orvex::reportgen::testing {
namespace {

struct CommandRun {
    int status = -1;
    std::string out, err;
};

CommandRun run_command(ReportRun& run, DesignCommand command, std::string argument = "") {
    std::ostringstream out, err;
    CommandRun r;
    r.status = run_design_command(run.rig.system(), {command, std::move(argument)}, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

bool is_one_line(const std::string& text) {
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

// SALES: Name (10), City (8), Paid$ (8), Qty# (8); five records, one deleted, and a sorted
// order that visits them backwards.
FixtureFolder& sales(ReportRun& run) {
    return run.fixture.folder(1, "SALES", {{"Name", 10}, {"City", 8}, {"Paid$", 8}, {"Qty#", 8}})
        .record({"Ann", "NY", 12.5, 3})
        .record({"Bob", "IL", 1234.5, 12})
        .deleted_record({"Gone", "NY", 99.0, 99})
        .record({"Cy", "CA", 7.25, 1})
        .record({"Di", "ny", 40.0, 2})
        .sorted({6, 5, 4, 3, 2})
        .current();
}

// Mail: six fields for the labels.
FixtureFolder& mail(ReportRun& run) {
    return run.fixture
        .folder(1, "MAIL", {{"Name", 10}, {"Street", 12}, {"City", 8}, {"State", 2}, {"Zip", 5}, {"Paid$", 8}})
        .record({"Ann Lee", "1 Main St", "Boston", "MA", "02101", 12.5})
        .record({"Bo Park", "9 Elm Rd", "Salem", "OR", "97301", 7.0})
        .current();
}

const std::string name_city_paid_qty = "1{Enter}2{Enter}2{Enter}1{Enter}3{Enter}1{Enter}4{Enter}1{Enter}";

TEST(KeptDesignCommands, PrintLastGivesTheBytesOfTheInteractiveRun) {
    struct Case {
        const char* what;
        FixtureFolder& (*folder)(ReportRun&);
        std::string keys;
        std::string_view printed, left_out;  // a record the report holds, one it must not
    } cases[] = {
        {"Business Format, criteria in ANDS mode",
         sales,
         business_keys("A", "By state", false, name_city_paid_qty) +
             "D2{Enter}NY{Enter}{Enter}Y2{Enter}il{Enter}{Enter}NP",
         "Di ",
         "Cy "},
        {"Condensed Print in sorted order",
         sales,
         business_keys("P", "Sorted", true, name_city_paid_qty) + "AP",
         "\x0f",
         "Gone"},
        {"Condensed 4-line labels, one criterion",
         mail,
         "YA{Enter}{Down}{Enter}{Down}{Enter}4"
         "1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}6{Enter}{Enter}"
         "S3{Enter}A{Enter}T{Enter}NP",
         "Salem",
         "Page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportRun run;
        c.folder(run);
        run.fixture.write();
        run.keys(c.keys);
        ASSERT_FALSE(run.errored);
        ASSERT_EQ(run.rig.printer().jobs().size(), 1u);
        ASSERT_TRUE(run.rig.exists("REPORTS/" + std::string(c.folder == sales ? "SALES" : "MAIL") + ".LAST"));

        CommandRun again = run_command(run, DesignCommand::PrintLast);
        EXPECT_EQ(again.status, design_status::done) << again.err;
        EXPECT_EQ(again.out, "");
        EXPECT_TRUE(is_one_line(again.err)) << again.err;
        auto jobs = run.rig.printer().jobs();
        ASSERT_EQ(jobs.size(), 2u);
        EXPECT_EQ(jobs[1], jobs[0]);
        EXPECT_NE(jobs[0].find(c.printed), std::string::npos) << jobs[0];
        EXPECT_EQ(jobs[0].find(c.left_out), std::string::npos) << jobs[0];
    }
}

// A design kept on the rig: Name and City of SALES, all records.
void keep_sales_design(ReportRun& run) {
    sales(run);
    run.fixture.write();
    run.keys(business_keys("A", "Sales", false, "1{Enter}2{Enter}2{Enter}1{Enter}") + "AP");
    ASSERT_EQ(run.rig.printer().jobs().size(), 1u);
}

TEST(KeptDesignCommands, RefusedOnceAFieldWasWidenedAndNothingIsPrinted) {
    ReportRun run;
    keep_sales_design(run);
    // The suite's editor widened City from 8 to 12 and rewrote the folder.
    FolderFixture wider(run.rig.data_dir());
    wider.folder(1, "SALES", {{"Name", 10}, {"City", 12}, {"Paid$", 8}, {"Qty#", 8}})
        .record({"Ann", "NY", 12.5, 3})
        .current();
    wider.write();

    CommandRun r = run_command(run, DesignCommand::PrintLast);
    EXPECT_EQ(r.status, design_status::refused);
    EXPECT_TRUE(is_one_line(r.err)) << r.err;
    EXPECT_NE(r.err.find("no longer fits folder SALES: field 2 was \"City\", 8 wide, and is now \"City\", 12 wide"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(run.rig.printer().jobs().size(), 1u);
    EXPECT_FALSE(run.rig.printer().job_open());
}

TEST(KeptDesignCommands, DamagedOrUnknownDesignFilesAreRefused) {
    struct Case {
        const char* what;
        std::string (*damage)(std::string);
        std::string_view said;
    } cases[] = {
        {"cut short", [](std::string t) { return t.substr(0, t.size() / 2); }, "is damaged"},
        {"a byte changed",
         [](std::string t) { return t.replace(t.find("pick 1 1"), 8, "pick 1 9"); },
         "is damaged: pick 1 names field 9 of a folder of 4 fields"},
        {"empty", [](std::string) { return std::string(); }, "is damaged: the file is empty"},
        {"a later version",
         [](std::string t) { return t.replace(0, t.find('\n'), "orvex report design 7"); },
         "is of an unknown version: it is a design of version 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportRun run;
        keep_sales_design(run);
        run.rig.write_file("REPORTS/SALES.LAST", c.damage(run.rig.read_file("REPORTS/SALES.LAST")));
        CommandRun r = run_command(run, DesignCommand::PrintLast);
        EXPECT_EQ(r.status, design_status::refused);
        EXPECT_TRUE(is_one_line(r.err)) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(run.rig.printer().jobs().size(), 1u);
    }
}

TEST(KeptDesignCommands, PrinterErrorsAreExitStatusesAndThePrintedPartIsKept) {
    struct Case {
        DosError error;
        int status;
        std::string_view message;
    } cases[] = {
        {DosError::DeviceUnavailable, design_status::device_unavailable, "Device not available"},
        {DosError::DeviceFault, design_status::device_fault, "Please turn on printer"},
        {DosError::OutOfPaper, design_status::out_of_paper, "Out of paper"},
        {DosError::DeviceTimeout, design_status::device_timeout, "did not answer in time"},
        {DosError::DeviceIoError, design_status::other_error, "(error 57)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(number(c.error));
        ReportRun run;
        keep_sales_design(run);
        const std::string whole = run.rig.printer().jobs()[0];
        run.rig.printer().fail_with(c.error, 200);
        CommandRun r = run_command(run, DesignCommand::PrintLast);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(print_failure(c.error).status, c.status);
        // The progress line, then the one that says why the report stopped.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
        EXPECT_NE(r.err.find(" stopped: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(run.rig.printer().job_open());
        EXPECT_EQ(run.rig.printer().bytes().substr(whole.size()), whole.substr(0, 200));
    }
}

TEST(KeptDesignCommands, ASortedOrderTooShortAsksForAResort) {
    ReportRun run;
    sales(run).sorted({6, 5});
    run.fixture.write();
    run.keys(business_keys("P", "", false, "1{Enter}1{Enter}") + "AP");
    ASSERT_TRUE(run.errored);  // the interactive run asked for a resort too
    CommandRun r = run_command(run, DesignCommand::PrintLast);
    EXPECT_EQ(r.status, design_status::resort_folder);
    EXPECT_NE(r.err.find("stopped: Please resort the folder"), std::string::npos) << r.err;
}

TEST(KeptDesignCommands, SaveUnderANamePrintByNameAndList) {
    ReportRun run;
    keep_sales_design(run);
    const std::string first = run.rig.printer().jobs()[0];

    CommandRun saved = run_command(run, DesignCommand::SaveLast, "monthly");
    EXPECT_EQ(saved.status, design_status::done) << saved.err;
    EXPECT_TRUE(is_one_line(saved.err)) << saved.err;
    EXPECT_EQ(run.rig.read_file("REPORTS/MONTHLY.RPT"), run.rig.read_file("REPORTS/SALES.LAST"));

    CommandRun printed = run_command(run, DesignCommand::Print, "Monthly");
    EXPECT_EQ(printed.status, design_status::done) << printed.err;
    ASSERT_EQ(run.rig.printer().jobs().size(), 2u);
    EXPECT_EQ(run.rig.printer().jobs()[1], first);

    // A path names a design file anywhere.
    CommandRun by_path = run_command(
        run, DesignCommand::Print, (run.rig.data_dir() / "REPORTS" / "SALES.LAST").string());
    EXPECT_EQ(by_path.status, design_status::done) << by_path.err;
    EXPECT_EQ(run.rig.printer().jobs().size(), 3u);
    CommandRun by_file_name = run_command(run, DesignCommand::Print, "sales.last");
    EXPECT_EQ(by_file_name.status, design_status::done) << by_file_name.err;
    EXPECT_EQ(run.rig.printer().jobs().size(), 4u);

    CommandRun list = run_command(run, DesignCommand::List);
    EXPECT_EQ(list.status, design_status::done);
    EXPECT_TRUE(is_one_line(list.err)) << list.err;
    EXPECT_EQ(
        list.out,
        "MONTHLY                 folder SALES, kept 06-15-1991 12:00:00: Business Format, Regular Print, as stored, "
        "all records, heading \"Sales\"\n"
        "REPORTS/SALES.LAST      folder SALES, kept 06-15-1991 12:00:00: Business Format, Regular Print, as stored, "
        "all records, heading \"Sales\"\n");

    for (const char* bad : {"../x", "", "NINECHARS", "a b"}) {
        CommandRun r = run_command(run, DesignCommand::SaveLast, bad);
        EXPECT_EQ(r.status, design_status::usage) << bad;
        EXPECT_TRUE(is_one_line(r.err)) << r.err;
    }
    CommandRun missing = run_command(run, DesignCommand::Print, "NOSUCH");
    EXPECT_EQ(missing.status, design_status::refused);
    EXPECT_NE(missing.err.find("no design NOSUCH is kept"), std::string::npos) << missing.err;
}

TEST(KeptDesignCommands, ADesignWhoseFolderIsGoneIsRefused) {
    ReportRun run;
    keep_sales_design(run);
    ASSERT_EQ(run_command(run, DesignCommand::SaveLast, "KEEP").status, design_status::done);
    std::filesystem::remove(run.rig.data_dir() / "SALES.F");
    CommandRun r = run_command(run, DesignCommand::Print, "KEEP");
    EXPECT_EQ(r.status, design_status::refused);
    EXPECT_NE(r.err.find("the folder SALES of the design KEEP no longer exists"), std::string::npos) << r.err;
    EXPECT_FALSE(run.rig.exists("SALES.F"));  // looking did not make it again
    EXPECT_EQ(run.rig.printer().jobs().size(), 1u);
}

TEST(KeptDesignCommands, NothingKeptYet) {
    ReportRun run;
    sales(run);
    run.fixture.write();
    CommandRun r = run_command(run, DesignCommand::PrintLast);
    EXPECT_EQ(r.status, design_status::refused);
    EXPECT_NE(r.err.find("no design is kept for folder SALES"), std::string::npos) << r.err;
    CommandRun list = run_command(run, DesignCommand::List);
    EXPECT_EQ(list.status, design_status::done);
    EXPECT_EQ(list.out, "");
    EXPECT_NE(list.err.find("no report designs are kept yet"), std::string::npos) << list.err;
}

TEST(KeptDesignCommands, AFailureToKeepTheDesignIsNoErrorOfTheReport) {
    ReportRun run;
    sales(run);
    run.fixture.write();
    run.rig.write_file("REPORTS", "a file where the directory should be");
    run.keys(business_keys("A", "", false, "1{Enter}1{Enter}") + "AP");
    EXPECT_FALSE(run.errored);
    EXPECT_EQ(run.rig.printer().jobs().size(), 1u);
    EXPECT_EQ(run.resume(), Resume::FirstQuestion);
}

}  // namespace
}  // namespace orvex::reportgen::testing
