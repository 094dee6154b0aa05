// The key filter and the name field at each prompt: what is taken, what beeps, what ends.

#include "tests/folderops/folderops_rig.h"

namespace orvex::folderops::testing {
namespace {

// Runs scripted keys through the program and checks what it leaves on the screen, in the cursor,
// in the beep count and on disk once it stops. SetUp gives it folders ABC and MAIL, both indexed,
// with ABC current. The first key chooses the operation, R for the rename fields or D for the
// delete field, and the keys after it land in the name field on row 23 or at the question that
// follows. A spare last key shows whether the program ended before reading it.
class NameEntry : public FolderopsTest {
protected:
    void SetUp() override {
        data_file("ABC");
        data_file("MAIL");
        index({"ABC", "MAIL"});
        current("ABC");
    }
    // The field is columns 52 to 59, between the triangles at 51 and 60, so expected values carry
    // their trailing blanks to eight characters.
    std::string field() { return text_at(screen(), 23, 52, 8); }
    // The cursor where the loop waits for the next key.
    void expect_cursor(int row, int column, bool shown) {
        EXPECT_EQ(screen().cursor_row(), row);
        EXPECT_EQ(screen().cursor_column(), column);
        EXPECT_EQ(screen().cursor_shown(), shown);
    }
};

TEST_F(NameEntry, OnlyRDAndEscActAtTheChoice) {
    run("xQ1 {Enter}{F1}{Up}{BS}");
    EXPECT_EQ(beeps(), 8);
    EXPECT_EQ(text_at(screen(), 13, 24, 34), "(R)ename Folder or (D)elete Folder");
    expect_cursor(13, 58, false);  // just past the text, hidden
}

TEST_F(NameEntry, EscAtTheChoiceEnds) {
    // Esc works here both as a plain key and as extended code 27, unlike in the rename fields,
    // where the extended one beeps.
    for (auto keys : {"{Esc}R", "{scan 27}R"}) {
        fresh_rig();
        run(keys);
        EXPECT_EQ(text_at(screen(), 13, 24, 34), "(R)ename Folder or (D)elete Folder") << keys;
        EXPECT_EQ(screen().foreground(), 15);
        EXPECT_EQ(screen().background(), 1);
        EXPECT_FALSE(rig().device().script_done()) << keys << ": the R after Esc is never read";
    }
}

TEST_F(NameEntry, TypedLettersBecomeCapitals) {
    run("Rab-_9");
    EXPECT_EQ(field(), "AB-_9   ");
    EXPECT_EQ(screen().at(23, 52).fg, 15);
    EXPECT_EQ(screen().at(23, 52).bg, 0);
    expect_cursor(23, 57, true);
}

TEST_F(NameEntry, ControlCodesOfTheRangeAreNameCharacters) {
    // The field takes codes 9, 12, 14 and 26 and shows their glyphs. The rename itself turns such
    // a name down later, as a bad folder name.
    run("RA{Ctrl-I}{Ctrl-L}{Ctrl-N}{Ctrl-Z}");
    EXPECT_EQ(field(), "A○♀♫→   ");
    EXPECT_EQ(beeps(), 0);
}

TEST_F(NameEntry, RefusedKeysBeepAndChangeNothing) {
    // Ten keys follow the A, counting the blank and the full stop, hence ten beeps; the cursor
    // stays at 52 + 1.
    run("RA{Ctrl-A}{F1}{Left}{Right}{Up} .{#200}{Home}{Alt-A}");
    EXPECT_EQ(field(), "A       ");
    EXPECT_EQ(beeps(), 10);
    expect_cursor(23, 53, true);
}

TEST_F(NameEntry, NinthCharacterBeeps) {
    run("RABCDEFGHI");
    EXPECT_EQ(field(), "ABCDEFGH");
    EXPECT_EQ(beeps(), 1);
    expect_cursor(23, 60, true);
    EXPECT_EQ(text_at(screen(), 23, 60, 1), "◄");
}

TEST_F(NameEntry, BackspaceEditsAndBeepsOnAnEmptyField) {
    // Two backspaces empty the field and the third beeps. The left triangle must survive it, and C
    // lands in the first column.
    run("RAB{BS}{BS}{BS}C");
    EXPECT_EQ(field(), "C       ");
    EXPECT_EQ(text_at(screen(), 23, 51, 1), "►");
    EXPECT_EQ(beeps(), 1);
}

TEST_F(NameEntry, BackspaceOnAnEmptyFieldRedrawsTheTriangle) {
    run("R{BS}");
    EXPECT_EQ(text_at(screen(), 23, 51, 2), "► ");
    EXPECT_EQ(screen().at(23, 51).fg, 15);
    EXPECT_EQ(beeps(), 1);
    expect_cursor(23, 52, true);
}

TEST_F(NameEntry, EnterOnAnEmptyFieldBeeps) {
    run("R{Enter}{Enter}");
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(text_at(screen(), 23, 32, 4), "OLD ");
    expect_cursor(23, 52, true);
}

TEST_F(NameEntry, EscInANameFieldEnds) {
    // The strings cover the old-name field, the new-name field and the delete field, the last with
    // both forms of Esc.
    for (auto keys : {"RAB{Esc}X", "RABC{Enter}X{Esc}X", "DAB{Esc}X", "DAB{scan 27}X"}) {
        fresh_rig();
        run(keys);
        EXPECT_FALSE(rig().device().script_done()) << keys << ": the X after Esc is never read";
        EXPECT_EQ(screen().foreground(), 15) << keys;
        EXPECT_EQ(screen().background(), 1) << keys;
        EXPECT_EQ(rig().read_file("ABC.F"), contents_of("ABC"));
    }
}

TEST_F(NameEntry, ExtendedBackspaceAndEnterActToDelete) {
    // Extended code 8 rubs out the X, so MAX becomes MA and then MAIL, and extended code 13 enters
    // it.
    run("DMAX{scan 8}IL{scan 13}");
    EXPECT_EQ(text_at(screen(), 23, 24, 37), "      Delete Folder ( Y or N )       ");
}

TEST_F(NameEntry, ExtendedKeysBeepInTheRenameFields) {
    run("RA{scan 8}{scan 13}{scan 27}");
    EXPECT_EQ(field(), "A       ");
    EXPECT_EQ(beeps(), 3);
}

TEST_F(NameEntry, OnlyYAndNAnswerTheDeleteConfirmation) {
    // The first Enter ends the name; the four keys after it each beep, Esc included, so this
    // question cannot be left by Esc.
    run("DMAIL{Enter}x{Enter}{Esc}{F1}");
    EXPECT_EQ(beeps(), 4);
    EXPECT_EQ(text_at(screen(), 23, 24, 37), "      Delete Folder ( Y or N )       ");
    EXPECT_TRUE(rig().exists("MAIL.F"));
}

TEST_F(NameEntry, NAtTheConfirmationAsksAgainWithoutChanges) {
    run("DMAIL{Enter}n");
    EXPECT_EQ(text_at(screen(), 23, 24, 37), "      Again Yes or No ( Y - N )      ");
    EXPECT_EQ(screen().at(23, 30).fg, 14);
    EXPECT_TRUE(rig().exists("MAIL.F"));
    EXPECT_EQ(index_bytes(), padded("ABC") + padded("MAIL"));
}

TEST_F(NameEntry, AnyKeyButYAtAgainEnds) {
    for (auto keys : {"DMAIL{Enter}NNX", "DMAIL{Enter}N{F1}X", "DMAIL{Enter}N{Enter}X"}) {
        fresh_rig();
        run(keys);
        EXPECT_FALSE(rig().device().script_done()) << keys;
        EXPECT_EQ(screen().foreground(), 15) << keys;
        EXPECT_EQ(screen().background(), 1) << keys;
    }
}

TEST_F(NameEntry, YAtAgainStartsOver) {
    run("DMAIL{Enter}Ny");
    EXPECT_EQ(text_at(screen(), 13, 24, 34), "(R)ename Folder or (D)elete Folder");
    EXPECT_EQ(row(23), std::string(80, ' '));
}

}  // namespace
}  // namespace orvex::folderops::testing
