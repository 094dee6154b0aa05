// The extra-tools screen with the current folder's information, drawn as it is after every
// started program.

#include "extras/extra_tools_screen.h"
#include "tests/extras/extras_rig.h"

namespace orvex::extras::testing {
namespace {

class ExtraToolsScreen : public ExtrasTest {
protected:
    void draw() {
        draw_extra_tools_screen(rig().console(), load_folder_info(rig().records()));
        rig().records().close_all();
    }
    // A folder of record length 60 whose data file holds `bytes` bytes.
    void folder_of(std::string name, int records, std::string trailing = "") {
        orvex::testing::FolderFixture f(rig().data_dir());
        auto& folder = f.folder(2, name, {{"Name", 20}, {"City", 20}, {"St", 2}, {"Paid$", 8}});
        for (int i = 1; i <= records; ++i) folder.record({"N", "C", "S", 1.0});
        folder.trailing_bytes(trailing).current();
        f.write();
    }
};

TEST_F(ExtraToolsScreen, WholeScreen) {
    draw();
    EXPECT_SCREEN(screen(), "extras/extra_tools_screen");
    EXPECT_EQ(screen().border(), 1);
    EXPECT_FALSE(screen().cursor_shown());
}

// 600 bytes of record length 60: N is 10, the header record included.
TEST_F(ExtraToolsScreen, RecordsAndBytes) {
    draw();
    EXPECT_EQ(text_at(screen(), 6, 54, 18), "# of Records = 9  ");
    EXPECT_EQ(text_at(screen(), 10, 54, 18), "Total Bytes  600  ");
    EXPECT_EQ(text_at(screen(), 8, 54, 9), "Drive = C");
    EXPECT_EQ(text_at(screen(), 12, 54, 13), "Time 12:00:00");
    EXPECT_EQ(text_at(screen(), 14, 54, 15), "Date 06-15-1991");
    EXPECT_EQ(text_at(screen(), 16, 54, 20), "Last used 06-15-1991");
    EXPECT_EQ(screen().at(6, 54).fg, 11);
    EXPECT_EQ(screen().at(6, 69).fg, 15);
}

// A partial record at the end: N keeps its fraction, the bytes are the file's length.
TEST_F(ExtraToolsScreen, FileNotAWholeNumberOfRecords) {
    folder_of("SALES", 9, std::string(10, 'x'));
    draw();
    EXPECT_EQ(text_at(screen(), 6, 54, 24), "# of Records = 9.166667 ");
    EXPECT_EQ(text_at(screen(), 10, 54, 18), "Total Bytes  610  ");
}

TEST_F(ExtraToolsScreen, FolderNameWithoutItsFillBlanks) {
    folder_of("SALES", 0);
    draw();
    EXPECT_EQ(text_at(screen(), 4, 54, 17), "SALES FOLDER INFO");
    EXPECT_EQ(screen().at(4, 54).fg, 4);
    EXPECT_EQ(screen().at(4, 60).fg, 15);
    EXPECT_EQ(text_at(screen(), 6, 54, 18), "# of Records = 0  ");
}

// Control files the suite left damaged: the screen is drawn all the same, the problem named
// in the box, and the switcher goes on.
TEST_F(ExtraToolsScreen, FolderThatCannotBeLoaded) {
    rig().write_file("NC", "7   ");
    draw();
    EXPECT_SCREEN(screen(), "extras/extra_tools_no_folder");

    rig().write_file("NC", "");
    easy_lists({"PROGRAM"}, {"P.EXE"});
    run("ER1{Enter}{Esc}");
    EXPECT_EQ(text_at(screen(), 6, 54, 22), "No current folder: NC ");
    EXPECT_TRUE(rig().device().script_done());
    EXPECT_EQ(lines().back(), "CD C:\\ORVEX");
}

}  // namespace
}  // namespace orvex::extras::testing
