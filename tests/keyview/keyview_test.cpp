// keyview on a pseudo-terminal through a real terminal emulator: keys in, the names shown,
// and the terminal's modes back as they were on every way out.

#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/pty_session.h"

namespace orvex {
namespace {

using testing::PtySession;
using namespace std::chrono_literals;

std::unique_ptr<PtySession> start_keyview(testing::PtyOptions options = {}) {
    auto s = PtySession::start("keyview", {}, std::move(options));
    if (s && !s->wait_for_text(1, "keyview")) ADD_FAILURE() << "keyview did not start:\n" << s->screen_text();
    return s;
}

// Two Esc keys, far enough apart that neither is taken for Alt.
void end_keyview(PtySession& s) {
    s.send("\x1b");
    s.pause(150ms);
    s.send("\x1b");
}

struct Typed {
    const char* bytes;
    const char* shown;  // the line keyview shows for it
};

TEST(Keyview, ShowsEachKeyAsTheProgramsSeeIt) {
    auto s = start_keyview();
    ASSERT_TRUE(s);
    const Typed keys[] = {
        {"a", "97 a"},
        {"\x1b[5~", "0 73 PgUp"},
        {"\x1bOP", "0 59 F1"},
        {"\x1b[24~", "0 134 F12"},
        {"\x7f", "8 Backspace"},
        {"\r", "13 Enter"},
        {"\x1bq", "0 16 Alt-Q"},
        {"\x03", "3 Ctrl-C"},  // a key, not a signal
        {"\xc3\xa9", "130 \xc3\xa9"},
    };
    int row = 3;
    for (const Typed& k : keys) {
        s->send(k.bytes);
        EXPECT_TRUE(s->wait_for_row(row, k.shown)) << k.shown << "\n" << s->screen_text();
        ++row;
    }
    EXPECT_FALSE(s->terminal().cursor_visible()) << "keyview hides the cursor";
    end_keyview(*s);
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_TRUE(s->modes_restored());
    EXPECT_TRUE(s->terminal().cursor_visible());
    EXPECT_EQ(s->row_text(2), "97 a") << "the prompt's line end scrolled the last screen up one row";
    EXPECT_EQ(s->row_text(25), "");
    EXPECT_EQ(s->terminal().cursor_row(), 25);
}

TEST(Keyview, EscDelayDecidesBetweenEscAndAlt) {
    testing::PtyOptions options;
    options.env = {{"ORVEX_ESCDELAY", "400"}};
    auto s = start_keyview(options);
    ASSERT_TRUE(s);
    s->send("\x1b");
    s->pause(100ms);
    s->send("a");  // within the delay: Alt-A
    EXPECT_TRUE(s->wait_for_row(3, "0 30 Alt-A")) << s->screen_text();
    s->send("\x1b");
    EXPECT_TRUE(s->wait_for_row(4, "27 Esc", 3000ms)) << s->screen_text();
    s->send("\x1b");
    s->pause(500ms);
    EXPECT_EQ(s->wait_for_exit(2000ms), 0);
}

// libvterm knows neither keyboard protocol, so the test types the terminal's answer ahead; it
// waits in the input until keyview's start-up queries read it.
TEST(Keyview, KittyKeyboardProtocolIsTurnedOnAndOff) {
    auto s = PtySession::start("keyview");
    ASSERT_TRUE(s);
    s->send("\x1b[?0u");
    ASSERT_TRUE(s->wait_for_text(1, "keyview"));
    s->send("\x1b[97;3u");
    EXPECT_TRUE(s->wait_for_row(3, "0 30 Alt-A")) << s->screen_text();
    s->send("\x1b[27u\x1b[27u");  // two Esc in one read: no delay, no Alt
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_NE(s->output().find("\x1b[>1u"), std::string::npos) << "turned on";
    EXPECT_NE(s->output().rfind("\x1b[<u"), std::string::npos) << "turned off at exit";
    EXPECT_TRUE(s->modes_restored());
}

TEST(Keyview, ModifyOtherKeysMakesALoneEscImmediate) {
    testing::PtyOptions options;
    options.env = {{"ORVEX_ESCDELAY", "3000"}};
    auto s = PtySession::start("keyview", {}, options);
    ASSERT_TRUE(s);
    s->send("\x1b[>4;0m");
    ASSERT_TRUE(s->wait_for_text(1, "keyview"));
    s->send("\x1b[27;3;113~");
    EXPECT_TRUE(s->wait_for_row(3, "0 16 Alt-Q")) << s->screen_text();
    s->send("\x1b");
    EXPECT_TRUE(s->wait_for_row(4, "27 Esc", 1500ms)) << "well before the 3 s delay\n" << s->screen_text();
    s->send("\x1b");
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_NE(s->output().find("\x1b[>4;2m"), std::string::npos);
    EXPECT_NE(s->output().rfind("\x1b[>4;0m"), std::string::npos) << "the level it had before";
}

TEST(Keyview, RowMovesReachTheTerminalAsSentAndModesComeBack) {
    auto s = start_keyview();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->modes().c_oflag & OPOST, 0u) << "no output processing while the screen is ours";
    s->send("x");
    ASSERT_TRUE(s->wait_for_row(3, "120 x"));
    end_keyview(*s);
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_NE(s->output().find("\r\n"), std::string::npos);
    EXPECT_EQ(s->output().find("\r\r\n"), std::string::npos);
    EXPECT_TRUE(s->modes_restored()) << "output processing on again";
}

// A terminal that answers none of the queries: the program comes up with the safe defaults,
// and answers that come late (a slow link) are not taken for keys.
TEST(Keyview, SilentTerminalGetsDefaultsAndLateAnswersAreNoKeys) {
    testing::PtyOptions options;
    options.answers_queries = false;
    auto s = start_keyview(options);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->output().find("\x1b[>1u"), std::string::npos) << "no keyboard protocol";
    EXPECT_EQ(s->output().find("\x1b[>4;2m"), std::string::npos);
    s->send("\x1b[1;3R\x1b[1;5R\x1b[?62;22c");  // the cursor reports and device attributes, late
    s->send("a");
    EXPECT_TRUE(s->wait_for_row(3, "97 a")) << s->screen_text();
    s->send("\x1b[1;2R");  // after the answers, Shift-F3 again
    EXPECT_TRUE(s->wait_for_row(4, "0 86")) << s->screen_text();
    s->send("\x1bOP");
    EXPECT_TRUE(s->wait_for_row(5, "0 59 F1")) << s->screen_text();
    end_keyview(*s);
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_TRUE(s->modes_restored());
}

TEST(Keyview, LocaleWithoutUtf8DrawsWithTheAsciiTable) {
    testing::PtyOptions options;
    options.env = {{"LANG", "C"}};
    auto s = start_keyview(options);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->row_text(2), std::string(80, '-')) << s->screen_text();
    for (unsigned char c : s->output()) ASSERT_LT(c, 0x80) << "nothing but ASCII is sent";
    end_keyview(*s);
    EXPECT_EQ(s->wait_for_exit(), 0);
}

TEST(Keyview, TerminationSignalEndsWithTheTerminalRestored) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        auto s = start_keyview();
        ASSERT_TRUE(s);
        s->signal(sig);
        EXPECT_EQ(s->wait_for_exit(), 0) << "ends through its normal path, signal " << sig;
        EXPECT_TRUE(s->modes_restored()) << sig;
        EXPECT_TRUE(s->terminal().cursor_visible()) << sig;
    }
}

TEST(Keyview, CrashRestoresTheTerminalAndStillDies) {
    auto s = start_keyview();
    ASSERT_TRUE(s);
    s->signal(SIGSEGV);
    const auto status = s->wait_for_exit();
    ASSERT_TRUE(status);
    // Dies of the signal, or through a sanitizer's report when one had the signal first.
    EXPECT_NE(*status, 0);
    EXPECT_TRUE(s->modes_restored());
    EXPECT_TRUE(s->terminal().cursor_visible());
}

TEST(Keyview, SuspendRestoresAndResumeRepaints) {
    auto s = start_keyview();
    ASSERT_TRUE(s);
    s->send("x");
    ASSERT_TRUE(s->wait_for_row(3, "120 x"));
    s->signal(SIGTSTP);
    EXPECT_TRUE(s->wait_for_modes(true)) << "cooked while stopped";
    s->send("\x1b[2J");  // fake: the shell drew over the screen while we were stopped
    s->signal(SIGCONT);
    EXPECT_TRUE(s->wait_for_modes(false)) << "raw again";
    s->send("y");
    EXPECT_TRUE(s->wait_for_row(4, "121 y")) << s->screen_text();
    end_keyview(*s);
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_TRUE(s->modes_restored());
}

TEST(Keyview, ResizeRepaintsAndASmallWindowGetsANotice) {
    auto s = start_keyview();
    ASSERT_TRUE(s);
    s->send("x");
    ASSERT_TRUE(s->wait_for_row(3, "120 x"));
    s->resize(20, 60);
    EXPECT_TRUE(s->wait_for_text(1, "at least 80 columns")) << s->screen_text();
    s->resize(30, 100);
    EXPECT_TRUE(s->wait_for_row(3, "120 x")) << s->screen_text();
    EXPECT_TRUE(s->wait_for_text(1, "keyview"));
    EXPECT_EQ(s->cell(28, 50).bg, 0) << "below the screen in the border colour";
    end_keyview(*s);
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_TRUE(s->modes_restored());
}

}  // namespace
}  // namespace orvex
