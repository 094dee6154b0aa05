// Renaming folders: the data file, the index record and C2 together, and the errors that
// send the user back to the old-name prompt with nothing changed.

#include "tests/folderops/folderops_rig.h"

namespace orvex::folderops::testing {
namespace {

// Types whole renames, R, old name, Enter, new name, Enter, and checks the three places that hold
// a folder's name: the data file, its eight-character index record, and C2 when the folder is the
// current one. A rename that works ends at this question on row 23. One that is refused returns to
// an empty old-name prompt with a message on row 25, which expect_old_name_prompt checks, and
// expect_unchanged then confirms that files, index and C2 are as SetUp left them.
const std::string again = "      Again Yes or No ( Y - N )      ";

class Rename : public FolderopsTest {
protected:
    void SetUp() override {
        for (auto name : {"ABC", "MAIL", "SALES"}) data_file(name);
        // The blank record between the names must stay where it is: a rename rewrites one record
        // in place and neither closes the gap nor fills it.
        index({"ABC", "MAIL", "", "SALES"});
        current("ABC");
    }
    // Back at an empty old-name prompt, with the message on row 25.
    void expect_old_name_prompt(std::string_view message) {
        // The whole row is compared, so callers pass all 80 columns, for instance the 15
        // characters of BAD FOLDER NAME and 65 blanks.
        EXPECT_EQ(text_at(screen(), 25, 1, 80), message);
        EXPECT_EQ(text_at(screen(), 23, 24, 37), "Type in OLD Folder name    ►        ◄");
        EXPECT_EQ(text_at(screen(), 3, 32, 16), " RENAME FOLDERS ");
        EXPECT_EQ(screen().cursor_column(), 52);
        EXPECT_TRUE(screen().cursor_shown());
    }
    void expect_unchanged() {
        for (auto name : {"ABC", "MAIL", "SALES"})
            EXPECT_EQ(rig().read_file(std::string(name) + ".F"), contents_of(name));
        EXPECT_EQ(index_bytes(), padded("ABC") + padded("MAIL") + padded("") + padded("SALES"));
        EXPECT_EQ(c2(), "C:ABC     .F");
    }
};

TEST_F(Rename, CurrentFolderFollowsInC2) {
    run("Rabc{Enter}xyz{Enter}");
    EXPECT_FALSE(rig().exists("ABC.F"));
    EXPECT_EQ(rig().read_file("XYZ.F"), contents_of("ABC"));
    EXPECT_EQ(index_bytes(), padded("XYZ") + padded("MAIL") + padded("") + padded("SALES"));
    // The name in C2 is padded to eight characters before the extension, so XYZ is followed by
    // five blanks.
    EXPECT_EQ(c2(), "C:XYZ     .F");
    EXPECT_EQ(text_at(screen(), 23, 24, 37), again);
    EXPECT_EQ(screen().at(23, 24).fg, 15);
    EXPECT_EQ(screen().at(23, 24).bg, 0);
}

TEST_F(Rename, OtherFolderLeavesC2) {
    run("RMAIL{Enter}POST_1{Enter}");
    EXPECT_EQ(rig().read_file("POST_1.F"), contents_of("MAIL"));
    EXPECT_FALSE(rig().exists("MAIL.F"));
    EXPECT_EQ(index_bytes(), padded("ABC") + padded("POST_1") + padded("") + padded("SALES"));
    EXPECT_EQ(c2(), "C:ABC     .F");
}

TEST_F(Rename, NameNotInTheIndexRenamesTheFileOnly) {
    data_file("LOOSE");
    // The data file decides whether a rename can go ahead. A name absent from the index is no
    // error, and no record is added for it.
    run("RLOOSE{Enter}FOUND{Enter}");
    EXPECT_EQ(rig().read_file("FOUND.F"), contents_of("LOOSE"));
    EXPECT_EQ(index_bytes(), padded("ABC") + padded("MAIL") + padded("") + padded("SALES"));
}

TEST_F(Rename, OnlyTheFirstOfTwoEqualRecordsChanges) {
    index({"MAIL", "ABC", "MAIL"});
    // The search stops at the first match, so the third record keeps MAIL although its data file
    // now has the new name.
    run("RMAIL{Enter}NEWMAIL{Enter}");
    EXPECT_EQ(index_bytes(), padded("NEWMAIL") + padded("ABC") + padded("MAIL"));
}

TEST_F(Rename, SmallLettersInTheIndexMatchNoTypedName) {
    index({"abc", "ABC"});
    // The typed abc becomes ABC before the search, so it passes over the first record and changes
    // the second.
    run("Rabc{Enter}XYZ{Enter}");
    EXPECT_EQ(index_bytes(), padded("abc") + padded("XYZ"));
}

TEST_F(Rename, TakenOrSameNameIsRefused) {
    // The second string gives MAIL its own name: the small letters become capitals, and the
    // existing MAIL.F counts as taken.
    for (auto keys : {"RABC{Enter}MAIL{Enter}", "RMAIL{Enter}mail{Enter}"}) {
        fresh_rig();
        run(keys);
        expect_old_name_prompt("FOLDER ALREADY EXISTS, PLEASE CHOOSE ANOTHER NAME" + std::string(30, ' ') + " ");
        expect_unchanged();
    }
}

TEST_F(Rename, MissingDataFile) {
    std::filesystem::remove(rig().data_dir() / "MAIL.F");
    run("RMAIL{Enter}POST{Enter}");
    // The index keeps the old name: it must never name a data file that is not there.
    EXPECT_EQ(index_bytes(), padded("ABC") + padded("MAIL") + padded("") + padded("SALES"));
    EXPECT_FALSE(rig().exists("POST.F"));
    const std::string message = "CANNOT FIND MAIL FOLDER - PLEASE CHECK DRIVE OR RETRY" + std::string(9, ' ');
    // The message fills 62 columns, 53 of text and 9 blanks. The other 18 are read back from the
    // screen to make up the 80 the helper compares, so they are not tested by this call.
    expect_old_name_prompt(message + text_at(screen(), 25, 63, 18));
    EXPECT_EQ(text_at(screen(), 25, 63, 1), "▒") << "the message is 62 characters long";
    // MAIL stands in columns 13 to 16 in colour 14; columns 1 and 17 show that the text around it
    // keeps 15.
    EXPECT_EQ(screen().at(25, 13).fg, 14);
    EXPECT_EQ(screen().at(25, 1).fg, 15);
    EXPECT_EQ(screen().at(25, 17).fg, 15);
}

TEST_F(Rename, ControlCodeInANameIsABadFolderName) {
    // The bad character is in the new name first, then in the old one. Even in the old name it is
    // reported after both are entered: an earlier error would leave POST to be taken as an old
    // name, and the prompt would be another.
    for (auto keys : {"RMAIL{Enter}PO{Tab}ST{Enter}", "RMA{Ctrl-L}IL{Enter}POST{Enter}"}) {
        fresh_rig();
        run(keys);
        expect_old_name_prompt("BAD FOLDER NAME" + std::string(65, ' '));
        expect_unchanged();
    }
}

TEST_F(Rename, AfterAnErrorTheRenameStartsAgain) {
    // No second R is typed, because the error leads straight to the old-name prompt.
    run("RABC{Enter}MAIL{Enter}ABC{Enter}NEW{Enter}");
    EXPECT_EQ(rig().read_file("NEW.F"), contents_of("ABC"));
    EXPECT_EQ(c2(), "C:NEW     .F");
    EXPECT_EQ(text_at(screen(), 23, 24, 37), again);
}

TEST_F(Rename, AgainStartsOverWithTheNewName) {
    run("RMAIL{Enter}POST{Enter}YR");
    // The list starts on row 4 and the blank record takes no row, so SALES, the fourth record,
    // stands on row 6.
    EXPECT_EQ(text_at(screen(), 5, 5, 8), "POST    ");
    EXPECT_EQ(text_at(screen(), 6, 5, 8), "SALES   ");
}

TEST_F(Rename, WithoutC2TheDataFilesLieInTheDataDirectory) {
    for (std::string c2_bytes : {"", "C:"}) {
        fresh_rig();
        rig().write_file("C2", c2_bytes);
        run("RMAIL{Enter}POST{Enter}");
        EXPECT_EQ(rig().read_file("POST.F"), contents_of("MAIL")) << "C2 of " << c2_bytes.size() << " bytes";
        EXPECT_EQ(c2(), c2_bytes);
        EXPECT_EQ(index_bytes(), padded("ABC") + padded("POST") + padded("") + padded("SALES"));
    }
}

TEST_F(Rename, DamagedDrivePrefixNeverLeavesTheDataDirectory) {
    // A C2 whose first two characters are "\\" would name the drive's root.
    rig().write_file("C2", "\\\\ABC     .F");
    // This file is the bait: if the prefix were followed to the root, it would be the one renamed.
    orvex::testing::write_host_file(rig().root_dir() / "ABC.F", "root file");
    run("RABC{Enter}XYZ{Enter}");
    EXPECT_EQ(rig().read_file("XYZ.F"), contents_of("ABC"));
    EXPECT_EQ(orvex::testing::read_host_file(rig().root_dir() / "ABC.F"), "root file");
    EXPECT_FALSE(std::filesystem::exists(rig().root_dir() / "XYZ.F"));
    EXPECT_EQ(c2(), "\\\\XYZ     .F") << "C2 follows the rename, its first characters as they were";
}

}  // namespace
}  // namespace orvex::folderops::testing
