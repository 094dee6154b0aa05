// Kept designs printed again without the dialogue: the same bytes as the interactive run,
// refusals of designs that no longer fit, the printer errors as exit statuses, and keeping,
// naming and listing designs.

#include "reportgen/kept/kept_design_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "platform/host.h"
#include "platform/printer/printer_write.h"
#include "reportgen/kept/design_store.h"
#include "tests/reportgen/output_rig.h"
#include "tests/support/detached_run.h"
#include "tests/support/label_templates.h"
#include "tests/support/pdf_reader.h"

namespace orvex::reportgen::testing {
namespace {

struct CommandRun {
    int status = -1;
    std::string out, err;
};

// Runs the command in the test's own process, on the rig of an earlier interactive run. Both print
// to the same fake printer, so jobs()[0] is the interactive report and the command's first job
// comes after it.
CommandRun run_command(ReportRun& run, DesignCommand command, std::string argument = "") {
    std::ostringstream out, err;
    CommandRun r;
    r.status = run_design_command(run.rig.system(), {command, std::move(argument)}, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

bool is_one_line(const std::string& text) {
    // The first newline must also be the last character: "a\n" passes, "a\nb\n" and "a" do not.
    // Testing for empty first keeps back() from being called on an empty string.
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

// SALES: Name (10), City (8), Paid$ (8), Qty# (8); five records, one deleted, and a sorted
// order that visits them backwards.
FixtureFolder& sales(ReportRun& run) {
    // Record numbers in the sorted order start at 2, as the header is record 1: Ann is 2, Bob 3,
    // the deleted one 4, Cy 5 and Di 6. The folder is returned so that a test can add records or
    // give another order before it calls write().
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

// Each pair is a field number and the spacing asked for after it, so Name gets 2 and the other
// three get 1.
const std::string name_city_paid_qty = "1{Enter}2{Enter}2{Enter}1{Enter}3{Enter}1{Enter}4{Enter}1{Enter}";

TEST(KeptDesignCommands, PrintLastGivesTheBytesOfTheInteractiveRun) {
    struct Case {
        const char* what;
        FixtureFolder& (*folder)(ReportRun&);
        std::string keys;
        // In the first case Di, whose city is stored as ny, must be in the report for the
        // criterion NY, and Cy from CA must not.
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
        // The interactive print leaves its design behind under the folder's name, and that file is
        // what PrintLast reads.
        ASSERT_TRUE(run.rig.exists("REPORTS/" + std::string(c.folder == sales ? "SALES" : "MAIL") + ".LAST"));

        CommandRun again = run_command(run, DesignCommand::PrintLast);
        EXPECT_EQ(again.status, design_status::done) << again.err;
        EXPECT_EQ(again.out, "");
        EXPECT_TRUE(is_one_line(again.err)) << again.err;
        auto jobs = run.rig.printer().jobs();
        ASSERT_EQ(jobs.size(), 2u);
        // Two reports that are both empty or both wrong would be equal too, so the two checks
        // after this one look into the first.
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
    // A failed ASSERT returns from this helper only; the test that called it goes on.
    ASSERT_EQ(run.rig.printer().jobs().size(), 1u);
}

TEST(KeptDesignCommands, RefusedOnceAFieldWasWidenedAndNothingIsPrinted) {
    ReportRun run;
    keep_sales_design(run);
    // The suite's editor widened City from 8 to 12 and rewrote the folder.
    FolderFixture wider(run.rig.data_dir());
    // A second fixture on the same directory writes another SALES over the first, while the kept
    // design still holds City as 8 wide.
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
    // Still the one job of the interactive run: the fields are compared before anything is sent to
    // the printer.
    EXPECT_EQ(run.rig.printer().jobs().size(), 1u);
    EXPECT_FALSE(run.rig.printer().job_open());
}

TEST(KeptDesignCommands, DamagedOrUnknownDesignFilesAreRefused) {
    struct Case {
        const char* what;
        // Takes the text of a good design file and returns the damaged one. The changed byte is
        // put in at the same length, so the line keeps its form and only its value is wrong: field
        // 9 of a folder with 4.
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
        // The printer takes 200 bytes and then fails, so the report breaks off part-way.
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
        // bytes() runs through both jobs. Past the length of the first, what is left must be the
        // first 200 bytes of the same report: nothing lost before the failure and nothing added
        // after it.
        EXPECT_EQ(run.rig.printer().bytes().substr(whole.size()), whole.substr(0, 200));
    }
}

TEST(KeptDesignCommands, ASortedOrderTooShortAsksForAResort) {
    ReportRun run;
    // This order takes the place of the full one: it names only Di and Cy, but the folder has five
    // records.
    sales(run).sorted({6, 5});
    run.fixture.write();
    run.keys(business_keys("P", "", false, "1{Enter}1{Enter}") + "AP");
    ASSERT_TRUE(run.errored);  // the interactive run asked for a resort too
    // The design was kept although the interactive run stopped with an error; without it the
    // status here would be refused, not resort_folder.
    CommandRun r = run_command(run, DesignCommand::PrintLast);
    EXPECT_EQ(r.status, design_status::resort_folder);
    EXPECT_NE(r.err.find("stopped: Please resort the folder"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("orvexdb sort SALES FIELD"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;  // progress, then why
    // The pages printed before the stop are no whole report.
    EXPECT_EQ(run.rig.printer().jobs_cut_short(), 2);  // the interactive run's and this one
}

TEST(KeptDesignCommands, SaveUnderANamePrintByNameAndList) {
    ReportRun run;
    keep_sales_design(run);
    const std::string first = run.rig.printer().jobs()[0];

    // A name is stored in upper case however it is typed: monthly becomes MONTHLY.RPT, and Monthly
    // finds it below.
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
    // A bare file name is looked up in REPORTS, again without regard to case.
    CommandRun by_file_name = run_command(run, DesignCommand::Print, "sales.last");
    EXPECT_EQ(by_file_name.status, design_status::done) << by_file_name.err;
    EXPECT_EQ(run.rig.printer().jobs().size(), 4u);

    CommandRun list = run_command(run, DesignCommand::List);
    EXPECT_EQ(list.status, design_status::done);
    EXPECT_TRUE(is_one_line(list.err)) << list.err;
    // The time can be compared to the second because the rig's clock gives it, not the host's. The
    // design saved under a name is listed before the folder's last one.
    EXPECT_EQ(
        list.out,
        "MONTHLY                 folder SALES, kept 06-15-1991 12:00:00: Business Format, Regular Print, as stored, "
        "all records, heading \"Sales\"\n"
        "REPORTS/SALES.LAST      folder SALES, kept 06-15-1991 12:00:00: Business Format, Regular Print, as stored, "
        "all records, heading \"Sales\"\n");

    // A way out of the directory, an empty name, nine letters and a blank: the name becomes a file
    // name, so none of these is taken. They are usage errors, whereas a well-formed name that is
    // not there, NOSUCH below, is refused.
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
    // Only the folder's file is removed and the saved design stays, so the refusal is about the
    // folder and not about the design.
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
    // PrintLast is given no name: it goes by the current folder, which sales() made SALES.
    CommandRun r = run_command(run, DesignCommand::PrintLast);
    EXPECT_EQ(r.status, design_status::refused);
    EXPECT_NE(r.err.find("no design is kept for folder SALES"), std::string::npos) << r.err;
    CommandRun list = run_command(run, DesignCommand::List);
    // An empty list is no failure: the status is done, and the remark goes to err so that out
    // holds nothing but designs.
    EXPECT_EQ(list.status, design_status::done);
    EXPECT_EQ(list.out, "");
    EXPECT_NE(list.err.find("no report designs are kept yet"), std::string::npos) << list.err;
}

TEST(KeptDesignCommands, AFailureToKeepTheDesignIsNoErrorOfTheReport) {
    ReportRun run;
    sales(run);
    run.fixture.write();
    // With a plain file of that name in the way, the directory REPORTS cannot be made and the
    // design cannot be written.
    run.rig.write_file("REPORTS", "a file where the directory should be");
    run.keys(business_keys("A", "", false, "1{Enter}1{Enter}") + "AP");
    EXPECT_FALSE(run.errored);
    EXPECT_EQ(run.rig.printer().jobs().size(), 1u);
    EXPECT_EQ(run.resume(), Resume::FirstQuestion);
}

// The command as `reportgen --print-last` runs it from cron: on the host with no terminal, in
// the rig's data directory, with `env` set for the run only.
struct HostRun {
    int status = -1;
    std::string err;  // what the command said (the host's own lines go to the real stderr)
};

// The working directory and the environment belong to the whole process, so both are set just
// before the run and undone right after it. The variables are removed then, not put back to an
// earlier value.
HostRun print_last_on_the_host(ReportRun& run, const std::map<std::string, std::string>& env,
                               const std::function<void()>& at_start = {}, const LabelSheetRequest& labels = {}) {
    const auto before = std::filesystem::current_path();
    // Relative names such as dir:JOBS are taken from here, which is why the tests look for the
    // output under data_dir().
    std::filesystem::current_path(run.rig.data_dir());
    ::unsetenv("ORVEX_DRIVES");
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::ostringstream out, err;
    HostRun r;
    r.status = run_without_terminal([&](System& system) {
        // Called when the host has already taken over the stop signals, so one raised here is the
        // host's to handle and does not end the test process.
        if (at_start) at_start();
        return run_design_command(system, {DesignCommand::PrintLast, {}, labels}, out, err);
    });
    for (const auto& [name, value] : env) ::unsetenv(name.c_str());
    std::filesystem::current_path(before);
    r.err = err.str();
    return r;
}

// The error_code form gives an empty list for a directory that is not there instead of throwing.
// Sorting is needed because directory order is unspecified and the tests count on a fixed one: of
// a job's two files .PDF comes before .PRN, so names[0] is the PDF and names[1] the printer's
// bytes.
std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(KeptDesignCommands, AJobItsDirectoryCouldNotTakeIsNamedWhereItWasKept) {
    ReportRun run;
    keep_sales_design(run);
    // A file cannot hold a directory, so PLAIN/PRINTER cannot be made and the job has to go to the
    // place under XDG_STATE_HOME, which is set to a directory of the rig.
    run.rig.write_file("PLAIN", "a file, not a directory");
    const auto state = run.rig.root_dir() / "state";
    HostRun r = print_last_on_the_host(run,
                                       {{"ORVEX_PRINTER", "dir:PLAIN/PRINTER"}, {"XDG_STATE_HOME", state.string()}});
    EXPECT_EQ(r.status, design_status::device_unavailable);
    const auto kept = state / "orvex" / "PRINTER";
    // The whole report is there, named for why, not as a job cut short.
    const auto names = names_in(kept);
    ASSERT_EQ(names.size(), 2u) << r.err;
    EXPECT_TRUE(names[0].starts_with("JOB-") && names[0].ends_with("-1-UNDELIVERED.PDF")) << names[0];
    EXPECT_TRUE(names[1].ends_with("-1-UNDELIVERED.PRN")) << names[1];
    // The totals come at the end of the report, so finding them shows that it was kept to its end.
    // The 4 counts Ann, Bob, Cy and Di; the deleted record is left out.
    EXPECT_NE(orvex::testing::read_host_file(kept / names[1]).find("Number totaled =  4 "), std::string::npos);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    EXPECT_NE(
        r.err.find("Device not available; what the printer did not take is kept in " + kept.string() + " as JOB-"),
        std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("-UNDELIVERED.PRN and .PDF\n"), std::string::npos) << r.err;
}

TEST(KeptDesignCommands, AStopSignalDuringTheReportKeepsItsJobAsCutShort) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        ReportRun run;
        keep_sales_design(run);
        // As `kill` would send it while the report runs: the report stops at its first look.
        HostRun r = print_last_on_the_host(run, {{"ORVEX_PRINTER", "dir:JOBS"}}, [signal] { std::raise(signal); });
        // The shell's convention for a run ended by a signal: 143 for SIGTERM, 129 for SIGHUP and
        // 130 for SIGINT.
        EXPECT_EQ(r.status, 128 + signal);
        const auto names = names_in(run.rig.data_dir() / "JOBS");
        ASSERT_EQ(names.size(), 2u);
        EXPECT_TRUE(names[1].ends_with("-1-PARTIAL.PRN")) << names[1];
    }
}

// A signal handler may portably write to little else than an object of this type; volatile makes
// the test read it afresh after the run.
volatile std::sig_atomic_t stray_stop = 0;
extern "C" void note_stray_stop(int) { stray_stop = 1; }

TEST(KeptDesignCommands, AStopSignalWhileThePrinterIsStalledEndsTheRunAndKeepsTheJobCutShort) {
    ReportRun run;
    FixtureFolder& folder = sales(run);
    // The sorted order from sales() still names five records, so the run below takes the stored
    // order (A) to get these two thousand printed.
    for (int i = 0; i < 2000; ++i) folder.record({"Record", "Town", 1.0, 1});  // more than a block
    folder.current();
    run.fixture.write();
    run.keys(business_keys("A", "Sales", false, "1{Enter}2{Enter}2{Enter}1{Enter}") + "AP");
    // A printer device that has stopped taking bytes: a FIFO full to the brim, never read.
    const auto device = run.rig.data_dir() / "LP0";
    ASSERT_EQ(::mkfifo(device.c_str(), 0600), 0);
    // The order matters: opening a FIFO for writing with O_NONBLOCK fails while nobody has it open
    // for reading. The reader stays open, though it never reads, so that a writer finds a full
    // pipe and not a broken one.
    int reader = ::open(device.c_str(), O_RDONLY | O_NONBLOCK), filler = ::open(device.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'f');
    // The nonblocking writes go on until one fails for want of room; from then on a writer has to
    // wait.
    while (::write(filler, block.data(), block.size()) > 0) {}

    // SIGTERM while the report waits for the device, as `kill` would send it; a signal that
    // came before the run took it over would only be noted here.
    struct sigaction note {
    }, before{};
    note.sa_handler = note_stray_stop;
    ::sigaction(SIGTERM, &note, &before);
    timer_t timer;
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGTERM;
    ASSERT_EQ(::timer_create(CLOCK_MONOTONIC, &event, &timer), 0);
    // One shot after 300 ms (300,000,000 ns); the zero interval keeps it from repeating.
    itimerspec once{{0, 0}, {0, 300'000'000}};
    ::timer_settime(timer, 0, &once, nullptr);
    const auto started = std::chrono::steady_clock::now();
    HostRun r = print_last_on_the_host(run, {{"ORVEX_PRINTER", "dev:LP0"}});
    const auto took = std::chrono::steady_clock::now() - started;
    ::timer_delete(timer);
    ::sigaction(SIGTERM, &before, nullptr);
    ::close(filler);
    ::close(reader);

    // Had the signal come before the host took it over, nothing would have interrupted the wait
    // and the checks below would mean nothing.
    ASSERT_EQ(stray_stop, 0);
    EXPECT_EQ(r.status, 128 + SIGTERM);
    // Half of the time-out leaves room for a slow machine and still tells the two ways of ending
    // apart.
    EXPECT_LT(took, printer_write_timeout / 2) << "the device's time-out ended the wait, not the signal";
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;  // the host says why, not a time-out
    // What the device did not take is kept, named as a report cut short.
    const auto names = names_in(run.rig.data_dir() / "PRINTER");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names[1].ends_with("-1-PARTIAL-UNDELIVERED.PRN")) << names[1];
}

// Mail Format, 3-line labels of Name, Street, City, State and Zip, printed.
const std::string mail_labels_keys =
    "YA{Enter}{Enter}{Down}{Enter}3"
    "1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}{Enter}AP";

std::string only_file(const std::filesystem::path& dir, std::string_view extension) {
    for (const std::string& name : names_in(dir))
        if (name.ends_with(extension)) return orvex::testing::read_host_file(dir / name);
    // The failure is recorded but does not stop the test; the caller goes on with an empty string.
    ADD_FAILURE() << "no " << extension << " in " << dir;
    return {};
}

std::filesystem::path only_pdf(const std::filesystem::path& dir) {
    for (const std::string& name : names_in(dir))
        if (name.ends_with(".PDF")) return dir / name;
    return {};
}

TEST(KeptDesignCommands, LabelsOntoASheetWithTheSameBytesAndEveryProblemAsOneLine) {
    ReportRun run;
    mail(run);
    run.fixture.write();
    run.keys(mail_labels_keys);
    ASSERT_EQ(run.rig.printer().jobs().size(), 1u);
    orvex::testing::LabelTemplates templates;
    const auto jobs = [&](std::string dir) {
        return std::map<std::string, std::string>{{"ORVEX_PRINTER", "dir:" + dir},
                                                  {"ORVEX_LABEL_TEMPLATES", templates.path().string()}};
    };
    HostRun plain = print_last_on_the_host(run, jobs("PLAIN"));
    ASSERT_EQ(plain.status, design_status::done) << plain.err;
    // The sheet is asked for in lower case and found as "Test L-2". The 2 is the first label place
    // to be used on it.
    HostRun sheet = print_last_on_the_host(run, jobs("SHEET"), {}, {"test l-2", "2", ""});
    ASSERT_EQ(sheet.status, design_status::done) << sheet.err;
    EXPECT_NE(sheet.err.find("3-line labels, Regular Print, as stored, all records, on sheets of \"Test L-2\")\n"),
              std::string::npos)
        << sheet.err;
    EXPECT_TRUE(sheet.err.ends_with("\nreportgen: labels drawn on 1 sheet of Test L-2, 2 labels\n")) << sheet.err;

    // The printer's bytes are those of the interactive run either way; only the PDF differs.
    const auto data = run.rig.data_dir();
    EXPECT_EQ(only_file(data / "PLAIN", ".PRN"), run.rig.printer().jobs()[0]);
    EXPECT_EQ(only_file(data / "SHEET", ".PRN"), run.rig.printer().jobs()[0]);
    auto continuous = orvex::testing::pdf_words(only_pdf(data / "PLAIN"));
    ASSERT_EQ(continuous.size(), 1u);
    auto pages = orvex::testing::pdf_words(only_pdf(data / "SHEET"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 595.28, 0.01);
    auto l2 = find_label_sheet("Test L-2", templates.path());
    ASSERT_TRUE(l2);
    // Places are counted from 1 in the request and from 0 in cells, so a start at 2 is cells[1],
    // and the second label goes into cells[2].
    const LabelArea second = l2->text_area(l2->cells[1]), third = l2->text_area(l2->cells[2]);
    for (const auto& w : pages[0].words) {
        // y grows down the page, so a word that starts above the third place's text area is taken
        // to belong to the second. The 0.3 in the checks below allows for small differences in the
        // measured edges.
        const LabelArea& cell = w.y_min < third.y ? second : third;  // Ann's label, then Bo's
        EXPECT_GE(w.x_min, cell.x - 0.3) << w.text;
        EXPECT_LE(w.x_max, cell.x + cell.width + 0.3) << w.text;
        EXPECT_GE(w.y_min, cell.y - 0.3) << w.text;
        EXPECT_LE(w.y_max, cell.y + cell.height + 0.3) << w.text;
    }
    EXPECT_EQ(pages[0].words.front().text, "Ann");

    struct Case {
        std::string templates, name, says;
    } cases[] = {
        {(run.rig.root_dir() / "none").string(), "Test 5160", "install the Debian package glabels-data"},
        {templates.path().string(), "Nope 1", "no label sheet is named \"Nope 1\""},
    };
    for (const Case& c : cases) {
        HostRun refused = print_last_on_the_host(
            run, {{"ORVEX_PRINTER", "dir:REFUSED"}, {"ORVEX_LABEL_TEMPLATES", c.templates}}, {}, {c.name, "", ""});
        EXPECT_EQ(refused.status, design_status::refused);
        EXPECT_TRUE(is_one_line(refused.err)) << refused.err;
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
        EXPECT_TRUE(refused.err.ends_with("; nothing was printed\n")) << refused.err;
        // No directory for the jobs means that the refusal came before any output was set up.
        EXPECT_FALSE(std::filesystem::exists(data / "REFUSED"));
    }
}

TEST(KeptDesignCommands, TheSheetIsKeptWithAMailDesignOnlyAndPrintedOnAgain) {
    orvex::testing::LabelTemplates templates;
    auto sheet = label_sheet_job({"Test 5160", "", ""}, templates.path());
    ASSERT_TRUE(sheet);
    {
        ReportRun run;
        // Must be set before the keys are fed, since the report takes the sheet with it when it
        // prints.
        run.program.label_sheet = *sheet;
        mail(run);
        run.fixture.write();
        run.keys(mail_labels_keys);
        ASSERT_EQ(run.rig.printer().job_sheets().size(), 1u);
        EXPECT_EQ(run.rig.printer().job_sheets()[0], *sheet);
        EXPECT_NE(orvex::testing::read_host_file(run.rig.data_dir() / "REPORTS" / "MAIL.LAST")
                      .find("\nsheet \"Test 5160\"\n"),
                  std::string::npos);
        // No sheet is asked for in this run: it comes from the line in the kept design.
        HostRun again = print_last_on_the_host(
            run, {{"ORVEX_PRINTER", "dir:AGAIN"}, {"ORVEX_LABEL_TEMPLATES", templates.path().string()}});
        ASSERT_EQ(again.status, design_status::done) << again.err;
        EXPECT_TRUE(again.err.ends_with("labels drawn on 1 sheet of Test 5160, 2 labels\n")) << again.err;
    }
    // A Business Format report is on continuous pages, and its design keeps no sheet.
    ReportRun run;
    // The same sheet is set as before, so its absence below is due to the format and not to the
    // setting.
    run.program.label_sheet = *sheet;
    keep_sales_design(run);
    ASSERT_EQ(run.rig.printer().job_sheets().size(), 1u);
    EXPECT_EQ(run.rig.printer().job_sheets()[0], nullptr);
    EXPECT_EQ(orvex::testing::read_host_file(run.rig.data_dir() / "REPORTS" / "SALES.LAST").find("sheet"),
              std::string::npos);
}

// The settings and options as the real program reads them, from cron and at start-up.
TEST(KeptDesignCommands, TheLabelSettingsAndOptionsOfTheProgram) {
    ReportRun run;
    mail(run);
    run.fixture.write();
    run.keys(mail_labels_keys);
    orvex::testing::LabelTemplates templates;
    const auto data = run.rig.data_dir(), scratch = run.rig.root_dir();
    std::map<std::string, std::string> env{{"ORVEX_PRINTER", "dir:ENV"},
                                           {"ORVEX_LABEL_TEMPLATES", templates.path().string()},
                                           {"ORVEX_LABELS", "Test 5160"},
                                           {"ORVEX_LABELS_START", "30"}};
    // Runs the program itself as a child process, so that its reading of options and settings is
    // tested too, which a direct call of run_design_command passes by.
    auto r = orvex::testing::run_detached("reportgen", {"--print-last"}, data, scratch, env);
    EXPECT_EQ(r.status, 0) << r.err;
    // (A sanitized build's child adds its own report after the lines.)
    EXPECT_NE(r.err.find("\nreportgen: labels drawn on 2 sheets of Test 5160, 2 labels\n"), std::string::npos) << r.err;
    // Starting at place 30 leaves room for one label on the first sheet, so the second label needs
    // another: 2 sheets for 2 labels, and 2 pages in the PDF.
    EXPECT_EQ(orvex::testing::pdf_words(only_pdf(data / "ENV")).size(), 2u);

    // An option stands for its setting.
    env["ORVEX_PRINTER"] = "dir:OPTION";
    // ORVEX_LABELS and ORVEX_LABELS_START still hold the other values. One sheet of Test L-2,
    // where place 30 of Test 5160 took two, shows that the options won.
    r = orvex::testing::run_detached(
        "reportgen", {"--print-last", "--labels", "Test L-2", "--labels-start", "1"}, data, scratch, env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("\nreportgen: labels drawn on 1 sheet of Test L-2, 2 labels\n"), std::string::npos) << r.err;

    // A sheet that cannot be had stops the program before anything is printed or drawn.
    env["ORVEX_LABELS"] = "Nope";
    env["ORVEX_PRINTER"] = "dir:NONE";
    // Without arguments this is the interactive program, which ends with 1; --print-last below
    // meets the same problem and ends with the status refused.
    r = orvex::testing::run_detached("reportgen", {}, data, scratch, env);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
              "reportgen: no label sheet is named \"Nope\" (orvexdb labels WORDS lists the sheets whose names or "
              "descriptions hold the words)\n")
        << r.err;
    r = orvex::testing::run_detached("reportgen", {"--print-last"}, data, scratch, env);
    EXPECT_EQ(r.status, design_status::refused);
    EXPECT_FALSE(std::filesystem::exists(data / "NONE"));
    // A listing prints no labels, so a sheet given with it is a usage error, status 2, and is not
    // quietly ignored.
    r = orvex::testing::run_detached("reportgen", {"--list", "--labels", "Test 5160"}, data, scratch);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("go with --print-last or --print"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace orvex::reportgen::testing
