// The real reportgen on a pseudo-terminal: design a report, print it to a file: printer, and
// compare the printed bytes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "tests/support/detached_run.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/pty_session.h"
#include "tests/support/test_clock.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::FolderFixture;
using orvex::testing::PtyOptions;
using orvex::testing::PtySession;
using orvex::testing::ScratchDirectory;
using namespace std::chrono_literals;

std::string line(std::string_view text) { return std::string(text) + "\r\n"; }

TEST(ReportgenOnATerminal, DesignAndPrintToAFile) {
    ScratchDirectory dir;
    FolderFixture fixture(dir.data());
    fixture.folder(1, "SALES", {{"Name", 10}, {"Paid$", 8}})
        .record({"Smith", 12.5})
        .deleted_record({"Gone", 1.0})
        .record({"Jones", 1000.0})
        .current();
    fixture.write();
    const auto printed = dir.root() / "printed.prn";

    PtyOptions options;
    options.cwd = dir.data();
    options.env = {{"ORVEX_PRINTER", "file:" + printed.string()}};
    auto s = PtySession::start("reportgen", {}, options);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->wait_for_text(13, "Print Records, Yes or No")) << s->screen_text();
    s->send("Y");
    ASSERT_TRUE(s->wait_for_text(13, "Print As is, or Presorted Records")) << s->screen_text();
    s->send("A");
    ASSERT_TRUE(s->wait_for_text(10, "Write name for heading")) << s->screen_text();
    s->send("Sales\r");
    ASSERT_TRUE(s->wait_for_text(10, "Regular Print")) << s->screen_text();
    s->send("\r");  // Regular Print
    ASSERT_TRUE(s->wait_for_text(12, "Business Format")) << s->screen_text();
    s->send("\r");  // Business Format
    ASSERT_TRUE(s->wait_for_text(10, "Enter # to print")) << s->screen_text();
    s->send("1\r");
    ASSERT_TRUE(s->wait_for_text(10, "auto space")) << s->screen_text();
    s->send("2\r");
    ASSERT_TRUE(s->wait_for_text(21, "Name")) << s->screen_text();
    s->send("2\r");
    ASSERT_TRUE(s->wait_for_text(10, "auto space")) << s->screen_text();
    s->send("1\r");
    ASSERT_TRUE(s->wait_for_text(21, "Paid$")) << s->screen_text();
    s->send("\r");  // an empty pick ends the picks
    ASSERT_TRUE(s->wait_for_text(11, "Print (A)ll records or (S)elect")) << s->screen_text();
    s->send("A");
    ASSERT_TRUE(s->wait_for_text(11, "(S)creen or (P)rinter")) << s->screen_text();
    s->send("P");
    // After the report the program starts over at its first question; Esc there ends it.
    ASSERT_TRUE(s->wait_for_text(13, "Print Records, Yes or No")) << s->screen_text();
    s->send("\x1b");
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_TRUE(s->modes_restored());

    const std::string bytes = orvex::testing::read_host_file(printed);
    const std::string date = orvex::testing::fixed_date;
    std::string expected = line(
        "\x1b"
        "E"
        "\x12");
    expected += line("Page 1 " + std::string(53, ' ') + "Date " + date);
    expected += line("");
    expected += line(std::string(38, ' ') + "Sales");
    expected +=
        "\x1b"
        "F" +
        line("Name      " + std::string(2, ' ') + "Paid$   " + " ");
    expected += line(std::string(80, '_')) + line("");  // the rule fills the line
    expected += line("Smith     " + std::string(2, ' ') + "$      12.50" + " ");
    expected += line("Jones     " + std::string(2, ' ') + "$   1,000.00" + " ");
    expected += line("") + line("Number totaled =  2 ") + line("");
    expected += line("Paid$   " + std::string(7, ' ') + "$   1,012.50");
    EXPECT_EQ(bytes, expected);

    // The design was kept at the output choice: printed again with no terminal at all, it
    // gives the same bytes (the date of the same day included).
    const auto again = dir.root() / "again.prn";
    auto r = orvex::testing::run_detached(
        "reportgen", {"--print-last"}, dir.data(), dir.root(), {{"ORVEX_PRINTER", "file:" + again.string()}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(orvex::testing::read_host_file(again), bytes);

    // Two commands at once are refused before anything runs.
    r = orvex::testing::run_detached("reportgen", {"--print-last", "--list"}, dir.data(), dir.root());
    EXPECT_EQ(r.status, 2);
}

TEST(ReportgenOnATerminal, ScreenReportPagedToItsTotals) {
    ScratchDirectory dir;
    FolderFixture fixture(dir.data());
    auto& folder = fixture.folder(1, "SALES", {{"Name", 10}, {"Paid$", 8}});
    for (int i = 1; i <= 25; ++i) folder.record({"Name " + std::to_string(i), i * 2.0});
    folder.current();
    fixture.write();

    PtyOptions options;
    options.cwd = dir.data();
    auto s = PtySession::start("reportgen", {}, options);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->wait_for_text(13, "Print Records, Yes or No")) << s->screen_text();
    s->send("YA");
    ASSERT_TRUE(s->wait_for_text(10, "Write name for heading")) << s->screen_text();
    s->send("\r\r\r");  // no heading, Regular Print, Business Format
    ASSERT_TRUE(s->wait_for_text(10, "Enter # to print")) << s->screen_text();
    s->send("1\r");
    ASSERT_TRUE(s->wait_for_text(10, "auto space")) << s->screen_text();
    s->send("1\r");
    ASSERT_TRUE(s->wait_for_text(10, "Enter # to print")) << s->screen_text();
    s->send("2\r");
    ASSERT_TRUE(s->wait_for_text(10, "auto space")) << s->screen_text();
    s->send("1\r");
    ASSERT_TRUE(s->wait_for_text(10, "Enter # to print")) << s->screen_text();
    s->send("\r");
    ASSERT_TRUE(s->wait_for_text(11, "Print (A)ll records or (S)elect")) << s->screen_text();
    s->send("A");
    ASSERT_TRUE(s->wait_for_text(11, "(S)creen or (P)rinter")) << s->screen_text();
    s->send("S");
    // The first screenful: 21 records under the column line, the column line again, a pause.
    ASSERT_TRUE(s->wait_for_text(23, "Name       Paid$")) << s->screen_text();
    EXPECT_EQ(s->row_text(22), "Name 21    $      42.00");
    s->send(" ");
    ASSERT_TRUE(s->wait_for_text(25, "*** End of Records ***     Press ENTER for totals")) << s->screen_text();
    EXPECT_EQ(s->row_text(23), "Name 25    $      50.00");
    s->send("\r");
    ASSERT_TRUE(s->wait_for_text(7, "*** Grand totals ***")) << s->screen_text();
    EXPECT_EQ(s->row_text(1), "Number totaled =  25");
    EXPECT_EQ(s->row_text(4), "Paid$        $     650.00");
    s->send("\r");
    ASSERT_TRUE(s->wait_for_text(13, "Print Records, Yes or No")) << s->screen_text();
    s->send("\x1b");
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_TRUE(s->modes_restored());
}

// The printer end of a FIFO that reportgen prints to: once its first bytes have come, the
// report is printing; from then on the rest is read and dropped until reportgen lets go of it.
class PrinterFifo {
public:
    explicit PrinterFifo(const std::filesystem::path& path) {
        if (mkfifo(path.c_str(), 0600) == 0) fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~PrinterFifo() {
        if (drain_.joinable()) drain_.join();
        if (fd_ >= 0) close(fd_);
    }
    // Waits at most `limit` for the first bytes, then drains the rest in the background.
    bool wait_for_printing(std::chrono::milliseconds limit) {
        pollfd p{fd_, POLLIN, 0};
        if (fd_ < 0 || poll(&p, 1, static_cast<int>(limit.count())) != 1 || !(p.revents & POLLIN)) return false;
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        drain_ = std::thread([fd = fd_] {
            char bytes[4096];
            while (read(fd, bytes, sizeof bytes) > 0) {}
        });
        return true;
    }

private:
    int fd_ = -1;
    std::thread drain_;
};

// SIGTERM, SIGHUP and SIGINT from outside while a long report prints: the report ends, the
// terminal gets its modes back and the exit status is 128 + the signal's number. The data file
// is sparse, so the report would print for hours.
TEST(ReportgenOnATerminal, TerminationSignalEndsALongReport) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        ScratchDirectory dir;
        FolderFixture fixture(dir.data());
        fixture.folder(1, "SALES", {{"Name", 10}, {"Paid$", 8}}).record({"Smith", 12.5}).current();
        fixture.write();
        std::filesystem::resize_file(dir.data() / "SALES.F", std::uintmax_t{1} << 36);
        PrinterFifo printer(dir.root() / "printer");

        PtyOptions options;
        options.cwd = dir.data();
        options.env = {{"ORVEX_PRINTER", "dev:" + (dir.root() / "printer").string()}};
        auto s = PtySession::start("reportgen", {}, options);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->wait_for_text(13, "Print Records, Yes or No")) << s->screen_text();
        s->send("YA\r\r\r");
        ASSERT_TRUE(s->wait_for_text(10, "Enter # to print")) << s->screen_text();
        s->send("1\r2\r\r");
        ASSERT_TRUE(s->wait_for_text(11, "Print (A)ll records or (S)elect")) << s->screen_text();
        s->send("A");
        ASSERT_TRUE(s->wait_for_text(11, "(S)creen or (P)rinter")) << s->screen_text();
        s->send("P");
        ASSERT_TRUE(printer.wait_for_printing(10s)) << s->screen_text();
        ASSERT_FALSE(s->wait_for_text(13, "Device not available", 0ms)) << s->screen_text();
        s->signal(sig);
        EXPECT_EQ(s->wait_for_exit(), 128 + sig) << "signal " << sig;
        EXPECT_TRUE(s->modes_restored()) << "signal " << sig;
    }
}

}  // namespace
}  // namespace orvex::reportgen::testing
