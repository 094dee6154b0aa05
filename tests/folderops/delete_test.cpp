// Deleting folders: the index slot and the data file, the current folder refused, and the
// restarts after an error.

#include "tests/folderops/folderops_rig.h"

namespace orvex::folderops::testing {
namespace {

// The 37 columns are the same ones the name prompt fills on row 23, so the blanks at both ends
// also show that nothing of that prompt is left.
const std::string again = "      Again Yes or No ( Y - N )      ";

class Delete : public FolderopsTest {
protected:
    // Slot 3 is free from the start, so a test can tell a slot that was blanked from one that was
    // moved up.
    void SetUp() override {
        for (auto name : {"ABC", "MAIL", "SALES"}) data_file(name);
        index({"ABC", "MAIL", "", "SALES"});
        current("ABC");
    }
};

TEST_F(Delete, FolderAndItsSlotGo) {
    run("Dmail{Enter}y");
    EXPECT_FALSE(rig().exists("MAIL.F"));
    // Slot 2 turns into eight blanks and the file keeps its 32 bytes: SALES stays in slot 4.
    EXPECT_EQ(index_bytes(), padded("ABC") + padded("") + padded("") + padded("SALES"));
    EXPECT_EQ(c2(), "C:ABC     .F");
    EXPECT_EQ(text_at(screen(), 23, 24, 37), again);
    EXPECT_EQ(screen().at(23, 24).fg, 14);
}

TEST_F(Delete, TheListKeepsItsPlacesAfterADelete) {
    run("DMAIL{Enter}YYR");
    EXPECT_EQ(text_at(screen(), 4, 5, 8), "ABC     ");
    // Free slots take no row in the list: with slots 2 and 3 blank, SALES from slot 4 stands right
    // below ABC.
    EXPECT_EQ(text_at(screen(), 5, 5, 8), "SALES   ");
    EXPECT_EQ(text_at(screen(), 6, 5, 8), "        ");
}

TEST_F(Delete, CurrentFolderIsRefused) {
    // The Y answers the confirmation, so the refusal comes only after it; the Again prompt is then
    // still waiting for its key.
    run("DABC{Enter}Y");
    EXPECT_EQ(text_at(screen(), 25, 1, 32), "You CANNOT delete Folder your in");
    EXPECT_EQ(screen().at(25, 1).fg, 14);
    EXPECT_EQ(screen().at(25, 1).bg, 0);
    EXPECT_EQ(text_at(screen(), 23, 24, 37), again);
    EXPECT_EQ(rig().read_file("ABC.F"), contents_of("ABC"));
    EXPECT_EQ(index_bytes(), padded("ABC") + padded("MAIL") + padded("") + padded("SALES"));
}

TEST_F(Delete, IndexedNameWithoutADataFile) {
    std::filesystem::remove(rig().data_dir() / "SALES.F");
    run("DSALES{Enter}Y");
    // The slot is blanked although there is no file to remove, so the stale name does not stay in
    // the index.
    EXPECT_EQ(index_bytes(), padded("ABC") + padded("MAIL") + padded("") + padded(""));
    EXPECT_EQ(text_at(screen(), 25, 1, 72),
              "CANNOT FIND SALES FOLDER - PLEASE CHECK DRIVE OR RETRY" + std::string(18, ' '));
    // This error goes back to the delete prompt, not to Again.
    EXPECT_EQ(text_at(screen(), 23, 24, 37), "Type in name to Delete     ►        ◄");
    EXPECT_EQ(text_at(screen(), 3, 32, 16), " Delete Folders ");
}

TEST_F(Delete, FileNotInTheIndex) {
    data_file("LOOSE");
    run("DLOOSE{Enter}Y");
    EXPECT_FALSE(rig().exists("LOOSE.F"));
    EXPECT_EQ(index_bytes(), padded("ABC") + padded("MAIL") + padded("") + padded("SALES"));
    EXPECT_EQ(text_at(screen(), 23, 24, 37), again);
}

TEST_F(Delete, OnlyTheFirstOfTwoEqualRecordsIsBlanked) {
    index({"MAIL", "ABC", "MAIL"});
    run("DMAIL{Enter}Y");
    EXPECT_EQ(index_bytes(), padded("") + padded("ABC") + padded("MAIL"));
}

TEST_F(Delete, ControlCodeInTheNameChangesNothing) {
    // Even an index record holding that very name keeps it.
    index({"ABC", "MA\tIL", "MAIL"});
    // The file exists under that very name, so a delete that skipped the check would have
    // something to remove.
    data_file("MA\tIL");
    // The name line accepts the Tab as a key, since code 9 lies in the range 8 to 27 of its rule;
    // the name is refused only once it is complete.
    run("DMA{Tab}IL{Enter}Y");
    EXPECT_EQ(text_at(screen(), 25, 1, 80), "BAD FOLDER NAME" + std::string(65, ' '));
    EXPECT_EQ(index_bytes(), padded("ABC") + padded("MA\tIL") + padded("MAIL"));
    EXPECT_TRUE(rig().exists("MA\tIL.F"));
    // The error restart is the rename prompt, in the delete flow too.
    EXPECT_EQ(text_at(screen(), 3, 32, 16), " RENAME FOLDERS ");
    EXPECT_EQ(text_at(screen(), 23, 24, 37), "Type in OLD Folder name    ►        ◄");
}

TEST_F(Delete, AfterAMissingFileTheNameLineTakesAnother) {
    std::filesystem::remove(rig().data_dir() / "SALES.F");
    // MAIL is typed without a second D, because the restart is already at the name line. Both
    // slots end up blank, the one of the missing SALES too.
    run("DSALES{Enter}YMAIL{Enter}Y");
    EXPECT_FALSE(rig().exists("MAIL.F"));
    EXPECT_EQ(index_bytes(), padded("ABC") + padded("") + padded("") + padded(""));
    EXPECT_EQ(text_at(screen(), 23, 24, 37), again);
}

TEST_F(Delete, WithoutC2NothingIsCurrent) {
    // An empty C2 names no folder, so ABC, refused in the test above, can be deleted here.
    rig().write_file("C2", "");
    run("DABC{Enter}Y");
    EXPECT_FALSE(rig().exists("ABC.F"));
    EXPECT_EQ(index_bytes(), padded("") + padded("MAIL") + padded("") + padded("SALES"));
    EXPECT_EQ(c2(), "");
}

}  // namespace
}  // namespace orvex::folderops::testing
