// The main screens as a user sees them, text and colours, against golden pictures.

#include "tests/folderops/folderops_rig.h"

namespace orvex::folderops::testing {
namespace {

// Brings the program to a given screen by keys and compares the result with a stored picture, or
// reads single cells and rows where a few values settle the matter. The folders come from
// seven_folders, which also creates data files, or from many_folders, which fills the index for
// long lists. The later tests write the index themselves, or leave it out, to show how missing,
// partial, odd or unreadable index data reaches the screen.
class Screens : public FolderopsTest {
protected:
    // Seven names with a free slot among them; ABC is the current folder.
    void seven_folders() {
        for (auto name : {"ABC", "MAIL", "SALES", "TOOLS", "X1", "LONGNAME", "Q_-9"}) data_file(name);
        index({"ABC", "MAIL", "", "SALES", "TOOLS", "X1", "LONGNAME", "Q_-9"});
        current("ABC");
    }
    // No data files are made, so this suits tests that look at the list but not ones that carry
    // out a rename or delete.
    void many_folders(int n) {
        std::vector<std::string> names;
        // Eight characters each, so that the names of the second column reach into the box.
        for (int i = 1; i <= n; ++i) {
            std::string number = std::to_string(i);
            // Zeros pad the number to four digits, so 7 gives NAME0007. Above 9999 the subtraction
            // would wrap round, so n must stay below 10000.
            names.push_back("NAME" + std::string(4 - number.size(), '0') + number);
        }
        index(names);
        current("NAME0001");
    }
};

TEST_F(Screens, ChoiceBox) {
    seven_folders();
    run("");
    EXPECT_SCREEN(screen(), "folderops/choice_box");
    EXPECT_EQ(screen().border(), 1);
}

TEST_F(Screens, RenamePromptUnderSevenNames) {
    seven_folders();
    run("R");
    EXPECT_SCREEN(screen(), "folderops/rename_prompt");
}

TEST_F(Screens, NewNamePromptBlanksTheOldName) {
    seven_folders();
    run("Rabc{Enter}");
    EXPECT_SCREEN(screen(), "folderops/new_name_prompt");
}

TEST_F(Screens, DeletePrompt) {
    seven_folders();
    run("d");
    EXPECT_SCREEN(screen(), "folderops/delete_prompt");
}

TEST_F(Screens, DeleteConfirmation) {
    seven_folders();
    run("Dmail{Enter}");
    EXPECT_EQ(text_at(screen(), 23, 24, 37), "      Delete Folder ( Y or N )       ");
    EXPECT_EQ(screen().at(23, 30).fg, 14);
    EXPECT_EQ(screen().at(23, 30).bg, 0);
    EXPECT_FALSE(screen().cursor_shown());
}

TEST_F(Screens, InputBoxErasesNamesUnderIt) {
    many_folders(50);
    run("R");
    EXPECT_SCREEN(screen(), "folderops/list_50_names");
}

TEST_F(Screens, FullListGoesStraightToTheDeletePrompt) {
    many_folders(115);
    run("R");
    EXPECT_SCREEN(screen(), "folderops/list_full");
    // Rows 4 to 19 hold 16 names a column, so name 112 ends the seventh column (7 x 16) and the
    // last three of the 115 find no place.
    EXPECT_EQ(text_at(screen(), 19, 65, 8), "NAME0112");
}

TEST_F(Screens, FolderAlreadyExists) {
    seven_folders();
    run("RMAIL{Enter}ABC{Enter}");
    EXPECT_SCREEN(screen(), "folderops/already_exists");
}

TEST_F(Screens, CannotFindTheFolderToDelete) {
    seven_folders();
    // The index still lists SALES, so the name is on the screen while its file is gone.
    std::filesystem::remove(rig().data_dir() / "SALES.F");
    run("DSALES{Enter}Y");
    EXPECT_SCREEN(screen(), "folderops/cannot_find_delete");
}

TEST_F(Screens, MissingIndexListsNothingAndThePromptsWork) {
    data_file("ABC");
    current("ABC");
    run("RABC{Enter}XYZ{Enter}");
    EXPECT_EQ(rig().read_file("XYZ.F"), contents_of("ABC"));
    EXPECT_EQ(index_bytes(), "") << "opened, so created empty, and never written";
    EXPECT_EQ(row(4), std::string(80, ' '));
}

TEST_F(Screens, PartialRecordAtTheEndOfTheIndexIsNeverRead) {
    // The index is 20 bytes long: two records of eight and half of a third, which must leave row 6
    // blank.
    rig().write_file("FOLDER1.IDX", padded("ABC") + padded("MAIL") + "XYZ ");
    run("R");
    EXPECT_EQ(text_at(screen(), 4, 5, 8), "ABC     ");
    EXPECT_EQ(text_at(screen(), 5, 5, 8), "MAIL    ");
    EXPECT_EQ(text_at(screen(), 6, 5, 8), "        ");
}

TEST_F(Screens, IndexBytesAreShownAsGlyphs) {
    // The length 8 is given because the zero byte would otherwise end the string early. Escape
    // must appear as an arrow and not act as a terminal command, and the zero byte shows as a
    // blank.
    rig().write_file("FOLDER1.IDX", std::string("\x1b[2J\x01\x00\xdb!", 8));
    run("R");
    EXPECT_EQ(text_at(screen(), 4, 5, 8), "←[2J☺ █!");
}

TEST_F(Screens, AnIndexThatCannotBeOpenedEndsTheProgram) {
    // A directory under the index's name makes the open fail, whereas a missing index would simply
    // be created.
    std::filesystem::create_directory(rig().data_dir() / "FOLDER1.IDX");
    EXPECT_EQ(run("R"), 1);
    EXPECT_TRUE(rig().device().script_done()) << "the key that ends it";
    EXPECT_EQ(row(13), std::string(80, ' ')) << "nothing is drawn";
    EXPECT_EQ(row(25).substr(0, 24), "CANNOT READ FOLDER1.IDX ");
}

}  // namespace
}  // namespace orvex::folderops::testing
