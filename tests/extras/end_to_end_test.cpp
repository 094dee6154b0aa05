// The real extras on a pseudo-terminal, seen through a terminal emulator: real programs
// started from each switcher in their directories, a program that is killed and one that is
// missing, and each time the screen drawn again and the terminal handed back as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "tests/folderops/immutable_file.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/pty_session.h"

namespace orvex::extras::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using orvex::testing::PtyOptions;
using orvex::testing::PtySession;
using orvex::testing::read_host_file;
using orvex::testing::ScratchDirectory;

void write_script(const fs::path& p, const std::string& body) {
    std::ofstream(p) << "#!/bin/sh\n" << body;
    fs::permissions(p, fs::perms::owner_all);
}

class ExtrasOnATerminal : public ::testing::Test {
protected:
    void SetUp() override {
        orvex::testing::FolderFixture f(dir.data());
        f.folder(1, "MAIL", {{"Name", 20}, {"City", 20}, {"St", 2}, {"Paid$", 8}})
            .record({"A", "B", "C", 1.0})
            .current();
        f.write();
        fs::create_directory(orvex2());
        fs::create_directory(games());
        // Each program leaves where it ran, says something on the terminal and waits for Enter,
        // so the test sees it there before it ends.
        write_script(orvex2() / "HELLO", "pwd > RAN_HERE\necho hello from the easy switcher\nread reply\n");
        write_script(orvex2() / "KILLME", "echo killed program waits\nread reply\nkill -9 $$\n");
        write_script(games() / "PLAY", "pwd > RAN_HERE\necho hello from the advanced switcher\nread reply\n");
    }
    fs::path orvex2() const { return dir.data() / "ORVEX2"; }
    fs::path games() const { return dir.root() / "GAMES"; }
    std::unique_ptr<PtySession> start(std::string shown_before = "") {
        PtyOptions options;
        options.cwd = dir.data();
        options.shown_before = std::move(shown_before);
        return PtySession::start("extras", {}, options);
    }
    // The extra-tools screen drawn again with the switcher over it (keys typed before it is
    // are the child's, or drained).
    static void expect_redrawn(PtySession& s, std::string_view note) {
        ASSERT_TRUE(s.wait_for_text(22, "Press ESC to exit switcher")) << s.screen_text();
        ASSERT_TRUE(s.wait_for_text(23, note)) << s.screen_text();
        EXPECT_TRUE(s.wait_for_text(1, "│  EXTRA MENU  │▒")) << s.screen_text();
        EXPECT_TRUE(s.wait_for_text(4, "MAIL FOLDER INFO")) << s.screen_text();
        EXPECT_TRUE(s.wait_for_text(6, "# of Records = 1")) << s.screen_text();
        EXPECT_EQ(s.cell(21, 1).glyph, U'█');
        EXPECT_EQ(s.cell(21, 1).fg, 8);
    }
    static void send_esc(PtySession& s) {
        s.pause(100ms);
        s.send("\x1b");
        s.pause(100ms);
    }
    ScratchDirectory dir;
};

TEST_F(ExtrasOnATerminal, EasySwitcherStartsProgramsInOrvex2) {
    auto s = start();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->wait_for_text(22, "(E)asy or (A)dvanced")) << s->screen_text();
    s->send("e");
    ASSERT_TRUE(s->wait_for_text(23, "Only for programs in ORVEX2 directory")) << s->screen_text();
    s->send("a1\rhello\rhello program\r");
    ASSERT_TRUE(s->wait_for_text(8, "HELLO PROGRAM")) << s->screen_text();
    s->send("a2\rkillme\rkilled program\r");
    ASSERT_TRUE(s->wait_for_text(9, "KILLED PROGRAM")) << s->screen_text();
    s->send("a3\rnope.exe\rmissing program\r");
    ASSERT_TRUE(s->wait_for_text(10, "MISSING PROGRAM")) << s->screen_text();

    s->send("r1\r");
    ASSERT_TRUE(s->wait_for_text(0, "hello from the easy switcher")) << s->screen_text();
    s->send("\r");
    expect_redrawn(*s, "Only for programs in ORVEX2 directory");
    EXPECT_EQ(read_host_file(orvex2() / "RAN_HERE"), orvex2().string() + "\n");

    s->send("r2\r");
    ASSERT_TRUE(s->wait_for_text(0, "killed program waits")) << s->screen_text();
    s->send("\r");
    expect_redrawn(*s, "Only for programs in ORVEX2 directory");
    s->send("r3\r");
    ASSERT_TRUE(s->wait_for_text(0, "Bad command or file name")) << s->screen_text();
    expect_redrawn(*s, "Only for programs in ORVEX2 directory");
    EXPECT_TRUE(s->wait_for_text(8, "HELLO PROGRAM")) << s->screen_text();

    send_esc(*s);
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_TRUE(s->modes_restored());
    EXPECT_TRUE(s->terminal().cursor_visible());
}

TEST_F(ExtrasOnATerminal, AdvancedSwitcherStartsAProgramInItsDirectory) {
    auto s = start();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->wait_for_text(22, "(E)asy or (A)dvanced")) << s->screen_text();
    s->send("a");
    ASSERT_TRUE(s->wait_for_text(23, "You MUST know paths & directories")) << s->screen_text();
    s->send("a");
    ASSERT_TRUE(s->wait_for_text(22, "Enter NUMBER to place:")) << s->screen_text();
    s->send("1\rc\rCD\\GAMES\rPLAY\rThe game\r");
    ASSERT_TRUE(s->wait_for_text(8, "The game")) << s->screen_text();
    EXPECT_TRUE(s->wait_for_text(20, "H=Help")) << s->screen_text();

    s->send("r1\r");
    ASSERT_TRUE(s->wait_for_text(0, "hello from the advanced switcher")) << s->screen_text();
    s->send("\r");
    expect_redrawn(*s, "You MUST know paths & directories");
    EXPECT_EQ(read_host_file(games() / "RAN_HERE"), games().string() + "\n");

    send_esc(*s);
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_TRUE(s->modes_restored());
}

// extras is started over the screen the suite's menu drew: its start prompt goes over that
// screen, refused keys leave it, Esc ends without drawing anything, and each switcher draws
// its frame over it.
TEST_F(ExtrasOnATerminal, StartPromptLeavesTheScreenItWasStartedOn) {
    const std::string before = "\x1b[5;40HROW FIVE\x1b[22;40HROW TWENTY-TWO\x1b[24;1H$ extras\r\n";
    const auto still_there = [](PtySession& s, int shift) {
        EXPECT_TRUE(s.wait_for_text(5 - shift, "ROW FIVE")) << s.screen_text();
        EXPECT_TRUE(s.wait_for_text(22 - shift, "ROW TWENTY-TWO")) << s.screen_text();
        EXPECT_TRUE(s.wait_for_text(24 - shift, "$ extras")) << s.screen_text();
    };
    {
        auto s = start(before);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->wait_for_text(22, "    (E)asy or (A)dvanced")) << s->screen_text();
        still_there(*s, 0);
        s->send("x1\r");  // refused: each only beeps
        send_esc(*s);
        EXPECT_EQ(s->wait_for_exit(), 0);
        // The one line end that gives the shell's prompt a row of its own scrolls all up one.
        still_there(*s, 1);
        EXPECT_TRUE(s->wait_for_text(21, "(E)asy or (A)dvanced")) << s->screen_text();
        EXPECT_EQ(std::count(s->output().begin(), s->output().end(), '\a'), 4) << "the start beep and three refusals";
    }
    for (auto [key, note] :
         {std::pair{"e", "Only for programs in ORVEX2 directory"}, {"a", "You MUST know paths & directories"}}) {
        SCOPED_TRACE(key);
        auto s = start(before);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->wait_for_text(22, "(E)asy or (A)dvanced")) << s->screen_text();
        s->send(std::string("x") + key);
        ASSERT_TRUE(s->wait_for_text(23, note)) << s->screen_text();
        EXPECT_TRUE(s->wait_for_text(6, "[ PROGRAM SWITCHER ]")) << s->screen_text();
        EXPECT_TRUE(s->wait_for_text(5, "ROW FIVE")) << s->screen_text();
        send_esc(*s);
        EXPECT_EQ(s->wait_for_exit(), 0);
        EXPECT_TRUE(s->modes_restored());
    }
}

// SIGTERM or SIGHUP while a listed program runs: the program is passed the signal (killed after
// a short grace when it ignores it), and extras ends with the terminal restored and 128 + the
// signal's number, as a shell would report it.
TEST_F(ExtrasOnATerminal, StopSignalWhileAProgramRunsEndsBoth) {
    write_script(orvex2() / "WAITER", "echo $$ > CHILD_PID\necho the child waits\nwhile :; do sleep 1; done\n");
    write_script(orvex2() / "STUBBORN",
                 "trap '' TERM HUP\necho $$ > CHILD_PID\necho the child waits\nwhile :; do sleep 1; done\n");
    for (auto [program, signal] : {std::pair{"waiter", SIGTERM}, {"stubborn", SIGHUP}}) {
        SCOPED_TRACE(program);
        fs::remove(orvex2() / "CHILD_PID");
        auto s = start();
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->wait_for_text(22, "(E)asy or (A)dvanced")) << s->screen_text();
        s->send(std::string("ea1\r") + program + "\rit waits\rr1\r");
        ASSERT_TRUE(s->wait_for_text(0, "the child waits")) << s->screen_text();
        const pid_t child = std::stoi(read_host_file(orvex2() / "CHILD_PID"));
        s->signal(signal);
        EXPECT_EQ(s->wait_for_exit(), 128 + signal);
        EXPECT_TRUE(s->modes_restored());
        EXPECT_TRUE(s->terminal().cursor_visible());
        EXPECT_NE(::kill(child, 0), 0) << "the child is gone";
    }
}

// A list file that cannot be written ends extras with its message and status 1; the terminal
// comes back as it was and the file as it was.
TEST_F(ExtrasOnATerminal, ReadOnlyListEndsWithTheTerminalRestored) {
    const std::string before(270, '\0');
    orvex::testing::write_host_file(dir.data() / "ADVN", before);
    orvex::folderops::testing::ImmutableFile guard(dir.data() / "ADVN");
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    auto s = start();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->wait_for_text(22, "(E)asy or (A)dvanced")) << s->screen_text();
    s->send("aa1\rc\rCD\\GAMES\rPLAY\rThe game\r");
    EXPECT_EQ(s->wait_for_exit(), 1);
    EXPECT_TRUE(s->modes_restored());
    EXPECT_TRUE(s->wait_for_text(0, "ADVN: Permission denied (error 70)")) << s->screen_text();
    EXPECT_EQ(read_host_file(dir.data() / "ADVN"), before);
    EXPECT_EQ(read_host_file(dir.data() / "ADVAN"), "") << "created by the add, cut back to nothing";
}

}  // namespace
}  // namespace orvex::extras::testing
