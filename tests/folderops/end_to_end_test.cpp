// The real folderops on a pseudo-terminal, seen through a terminal emulator: a rename of the
// current folder and a delete, then the terminal handed back as it was.

#include <gtest/gtest.h>

#include "tests/folderops/immutable_file.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/pty_session.h"

namespace orvex::folderops::testing {
namespace {

using orvex::testing::PtyOptions;
using orvex::testing::PtySession;
using orvex::testing::read_host_file;
using orvex::testing::ScratchDirectory;
using orvex::testing::write_host_file;

class FolderopsOnATerminal : public ::testing::Test {
protected:
    // Each data file holds its old name, which tells a renamed file from a new one. The index is
    // four records of eight characters with the third free, and C2 is the drive, the name filled
    // to eight and the extension.
    void SetUp() override {
        for (auto name : {"ABC", "MAIL", "SALES"}) write_host_file(data(name + std::string(".F")), name);
        write_host_file(data("FOLDER1.IDX"), "ABC     MAIL            SALES   ");
        write_host_file(data("C2"), "C:ABC     .F");
        write_host_file(data("NC"), "1   ");
        write_host_file(data("CT2"), "");
    }
    std::filesystem::path data(const std::string& name) const { return dir.data() / name; }
    std::unique_ptr<PtySession> start() {
        PtyOptions options;
        // The program is started inside the scratch data directory and works on the files there,
        // so they must be written before start() is called.
        options.cwd = dir.data();
        return PtySession::start("folderops", {}, options);
    }
    ScratchDirectory dir;
};

TEST_F(FolderopsOnATerminal, RenameTheCurrentFolderThenDeleteAnother) {
    auto s = start();
    ASSERT_TRUE(s);
    // The program runs in its own process, so each step waits for the text it needs before
    // checking cells or sending keys. ASSERT stops the test here, as later keys would land at the
    // wrong prompt.
    ASSERT_TRUE(s->wait_for_text(13, "(R)ename Folder or (D)elete Folder")) << s->screen_text();
    EXPECT_EQ(s->cell(13, 25).glyph, U'R');
    // Column 25 is the R, in a brighter colour than the bracket after it at column 26.
    EXPECT_EQ(s->cell(13, 25).fg, 15);
    EXPECT_EQ(s->cell(13, 26).fg, 11);
    EXPECT_EQ(s->cell(13, 26).bg, 0);
    EXPECT_EQ(s->cell(12, 21).glyph, U'█');
    EXPECT_EQ(s->cell(12, 21).fg, 8);
    EXPECT_EQ(s->cell(15, 23).glyph, U'▒');
    EXPECT_EQ(s->cell(15, 23).bg, 1);

    s->send("r");
    ASSERT_TRUE(s->wait_for_text(23, "Type in OLD Folder name    ►        ◄")) << s->screen_text();
    EXPECT_EQ(s->row_text(4), "    ABC");
    // The free third slot takes no row, so the fourth record is on row 6 and not 7.
    EXPECT_EQ(s->row_text(6), "    SALES");
    EXPECT_EQ(s->cell(3, 1).glyph, U'▄');
    EXPECT_EQ(s->cell(3, 1).fg, 4);
    s->send("abc");
    ASSERT_TRUE(s->wait_for_text(23, "►ABC     ◄")) << s->screen_text();
    EXPECT_EQ(s->terminal().cursor_row(), 23);
    // The prompt starts at column 24 and its arrow is 27 further on, at 51. The name begins at 52,
    // so after the three letters the cursor waits at 55.
    EXPECT_EQ(s->terminal().cursor_column(), 55);
    EXPECT_TRUE(s->terminal().cursor_visible());
    s->send("\r");
    ASSERT_TRUE(s->wait_for_text(23, "Type in NEW Folder name    ►        ◄")) << s->screen_text();
    // Column 32 is the N of NEW, eight columns after the start of the prompt.
    EXPECT_EQ(s->cell(23, 32).fg, 14);
    s->send("xyz\r");
    ASSERT_TRUE(s->wait_for_text(23, "Again Yes or No ( Y - N )")) << s->screen_text();
    // The old content under the new name shows that the file was renamed and not created afresh.
    EXPECT_EQ(read_host_file(data("XYZ.F")), "ABC");
    EXPECT_FALSE(std::filesystem::exists(data("ABC.F")));
    // C2 follows because the renamed folder was the current one.
    EXPECT_EQ(read_host_file(data("C2")), "C:XYZ     .F");
    EXPECT_EQ(read_host_file(data("FOLDER1.IDX")), "XYZ     MAIL            SALES   ");

    s->send("y");
    ASSERT_TRUE(s->wait_for_text(13, "(R)ename Folder or (D)elete Folder")) << s->screen_text();
    s->send("dmail\r");
    ASSERT_TRUE(s->wait_for_text(23, "Delete Folder ( Y or N )")) << s->screen_text();
    s->send("y");
    ASSERT_TRUE(s->wait_for_text(23, "Again Yes or No ( Y - N )")) << s->screen_text();
    EXPECT_FALSE(std::filesystem::exists(data("MAIL.F")));
    // Only the eight characters of MAIL are blanked; the records around it keep their places.
    EXPECT_EQ(read_host_file(data("FOLDER1.IDX")), "XYZ                     SALES   ");

    s->send("n");
    EXPECT_EQ(s->wait_for_exit(), 0);
    EXPECT_TRUE(s->modes_restored());
    EXPECT_TRUE(s->terminal().cursor_visible());
}

// A write refused in the middle of a rename ends the program; the terminal comes back as it
// was and the files as they were before the rename.
TEST_F(FolderopsOnATerminal, ReadOnlyIndexEndsWithTheTerminalRestored) {
    // An immutable file cannot be deleted, so the flag has to be cleared before the scratch
    // directory goes. As a local of the test, guard is destroyed before the fixture's dir.
    ImmutableFile guard(data("FOLDER1.IDX"));
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    auto s = start();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->wait_for_text(13, "(R)ename Folder or (D)elete Folder")) << s->screen_text();
    s->send("rabc\r");
    ASSERT_TRUE(s->wait_for_text(23, "Type in NEW Folder name")) << s->screen_text();
    s->send("xyz\r");
    ASSERT_TRUE(s->wait_for_text(25, "FOLDER NOT RENAMED (ERROR 70: PERMISSION DENIED) - PRESS ANY KEY"))
        << s->screen_text();
    // The key only acknowledges the message. The status is then 1, where leaving by N at the Again
    // prompt gives 0.
    s->send("x");
    EXPECT_EQ(s->wait_for_exit(), 1);
    EXPECT_TRUE(s->modes_restored());
    // The data file is back under its old name, and neither the index nor C2 mentions XYZ.
    EXPECT_EQ(read_host_file(data("ABC.F")), "ABC");
    EXPECT_FALSE(std::filesystem::exists(data("XYZ.F")));
    EXPECT_EQ(read_host_file(data("C2")), "C:ABC     .F");
    EXPECT_EQ(read_host_file(data("FOLDER1.IDX")), "ABC     MAIL            SALES   ");
}

}  // namespace
}  // namespace orvex::folderops::testing
