// The real reportgen on a pseudo-terminal at its start: the first question's Esc, and a folder
// that cannot be loaded.

#include <gtest/gtest.h>

#include "tests/support/folder_fixture.h"
#include "tests/support/pty_session.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::FolderFixture;
using orvex::testing::PtyOptions;
using orvex::testing::PtySession;
using orvex::testing::ScratchDirectory;

// The program runs as a separate process in the scratch folder, so the fixture has to be written
// before the start.
TEST(ReportgenStartOnATerminal, EscAtTheFirstQuestionLeavesItShown) {
    ScratchDirectory dir;
    FolderFixture fixture(dir.data());
    fixture.folder(1, "MAIL", {{"Name", 10}}).record({"Smith"}).current();
    fixture.write();
    PtyOptions options;
    options.cwd = dir.data();
    auto s = PtySession::start("reportgen", {}, options);
    ASSERT_TRUE(s);
    // Waiting for the question makes sure the Esc below answers it and isn't sent before the
    // program is ready for keys.
    ASSERT_TRUE(s->wait_for_text(13, "Print Records, Yes or No ( Y - N )")) << s->screen_text();
    EXPECT_EQ(s->cell(13, 21).fg, 8);
    s->send("\x1b");
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_TRUE(s->modes_restored());
    // The text is looked up after the exit, since Esc ends the program without clearing what it
    // has drawn.
    EXPECT_NE(s->screen_text().find("Print Records, Yes or No"), std::string::npos) << s->screen_text();
}

// The "0" passed to nc replaces the choice made by current(), so the folder exists but none is
// current.
TEST(ReportgenStartOnATerminal, AFolderThatCannotLoadIsNamedAndAKeyEnds) {
    ScratchDirectory dir;
    FolderFixture fixture(dir.data());
    fixture.folder(1, "MAIL", {{"Name", 10}}).record({"Smith"}).current();
    fixture.nc("0   ");
    fixture.write();
    PtyOptions options;
    options.cwd = dir.data();
    auto s = PtySession::start("reportgen", {}, options);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->wait_for_text(25, "No current folder")) << s->screen_text();
    // The message must wait for a key. If the program ended at once, the exit code alone wouldn't
    // show the difference.
    EXPECT_TRUE(s->running());
    s->send("x");
    EXPECT_EQ(s->wait_for_exit(), 1);  // nothing was done
    EXPECT_TRUE(s->modes_restored());
}

}  // namespace
}  // namespace orvex::reportgen::testing
