// A child program started through the command interpreter on a real pseudo-terminal: it gets
// the terminal (it can read keys, Ctrl-C reaches only it), and afterwards the program's screen
// comes back whole, its directory unchanged, and the terminal's modes are restored at the end.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/pty_session.h"
#include "tests/support/test_rig.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::PtySession;

void write_script(const fs::path& p, const std::string& body) {
    std::ofstream(p) << "#!/bin/sh\n" << body;
    fs::permissions(p, fs::perms::owner_all);
}

TEST(HandoverOnATerminal, ChildGetsTheTerminalAndTheScreenComesBack) {
    testing::TestRig rig;
    // Scrolls the screen, reads a line from the terminal, moves itself elsewhere.
    write_script(rig.data_dir() / "CHILD",
                 "i=0; while [ $i -lt 40 ]; do echo child line $i; i=$((i+1)); done\n"
                 "printf 'type: '; read answer; echo \"$answer\" > \"$PWD/ANSWER\"; cd /\n"
                 "sleep 30\n");
    testing::PtyOptions options;
    options.cwd = rig.data_dir();
    auto s = PtySession::start(ORVEX_HOST_DRIVER, {"CHILD"}, options);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->wait_for_text(1, "Before the child")) << s->screen_text();
    s->send("x");
    ASSERT_TRUE(s->wait_for_text(0, "type:")) << s->screen_text();
    s->send("hello\r");
    ASSERT_TRUE(s->wait_for_text(0, "child line 39")) << s->screen_text();
    s->pause(200ms);
    s->send("\x03");  // Ctrl-C in cooked mode: ends the child's sleep, not the program
    ASSERT_TRUE(s->wait_for_text(2, "After the child, drive C:\\ORVEX.")) << s->screen_text();
    EXPECT_EQ(s->row_text(1), "Before the child. Press a key.");  // repainted from the cells
    EXPECT_EQ(s->row_text(3), "");
    EXPECT_EQ(rig.read_file("ANSWER"), "hello\n");
    s->send("y");
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_TRUE(s->modes_restored());
    // The one job, raw and as its PDF.
    EXPECT_EQ(std::distance(fs::directory_iterator(rig.data_dir() / "PRINTER"), fs::directory_iterator{}), 2);
}

}  // namespace
}  // namespace orvex
