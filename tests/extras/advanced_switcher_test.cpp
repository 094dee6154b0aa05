// The advanced switcher: its screen, the five-entry add into ADVAN, ADVN and ADV, the run of
// an entry with its five command lines, and the refusals of its read lines.

#include "tests/extras/extras_rig.h"

namespace orvex::extras::testing {
namespace {

// Drives the switcher with typed key strings and checks what comes of them: the screen, the three
// list files, the beeps and the command lines. In the key strings the first A opens the switcher;
// after it, A starts an add and R a run. Tests either go on in the fixture's one session over
// several run calls, or make a fresh rig for each case so that beeps and files start anew. The
// GAMES directory is made beforehand so that an entry's CD has somewhere to go.
class AdvancedSwitcher : public ExtrasTest {
protected:
    // The base set-up comes first, before rig() is used to make the directory.
    void SetUp() override {
        ExtrasTest::SetUp();
        std::filesystem::create_directory(rig().root_dir() / "GAMES");
    }
};

TEST_F(AdvancedSwitcher, Screen) {
    // The lists are matched by position. The empty second place puts a gap between two filled ones
    // on the screen.
    advanced_lists({"Games", "", "Editor on D"}, {"C:CD\\GAMES", "", "D:CD\\EDIT"}, {"PLAY.EXE", "", "ED.COM"});
    run("A");
    EXPECT_SCREEN(screen(), "extras/advanced_switcher");
    EXPECT_TRUE(lines().empty());
}

// Each run call stops at the next prompt and the following one types on from there: place 4, drive
// c, path, program. The name is read from column 4, one further right than the program.
TEST_F(AdvancedSwitcher, AddPrompts) {
    run("AA");
    EXPECT_SCREEN(screen(), "extras/advanced_place_prompt");
    run("4{Enter}c{Enter}");
    EXPECT_SCREEN(screen(), "extras/advanced_path_prompt");
    run("CD\\GAMES{Enter}");
    EXPECT_EQ(text_at(screen(), 22, 3, 21), "Enter EXE or COM file");
    EXPECT_EQ(screen().cursor_row(), 23);
    EXPECT_EQ(screen().cursor_column(), 3);
    run("PLAY.EXE{Enter}");
    EXPECT_EQ(text_at(screen(), 22, 3, 26), "Enter YOUR.. name for file");
    EXPECT_EQ(screen().cursor_row(), 23);
    EXPECT_EQ(screen().cursor_column(), 4);
}

// The drive is stored as typed with a colon added, then the path: c and cd\games become
// c:cd\games. Filling place 2 must leave place 1 as it was in all three files.
TEST_F(AdvancedSwitcher, AddKeepsLettersAsTyped) {
    advanced_lists({"Old"}, {"C:CD\\OLD"}, {"OLD.EXE"});
    run("Aa2{Enter}c{Enter}cd\\games{Enter}play.exe{Enter}My Game{Enter}");
    EXPECT_EQ(rig().read_file("ADVAN"), list_record({"C:CD\\OLD", "c:cd\\games"}, 27));
    EXPECT_EQ(rig().read_file("ADVN"), list_record({"Old", "My Game"}, 27));
    EXPECT_EQ(rig().read_file("ADV"), list_record({"OLD.EXE", "play.exe"}, 12));
    EXPECT_EQ(text_at(screen(), 9, 29, 7), "My Game") << "the switcher drawn again";
    EXPECT_TRUE(lines().empty());
}

TEST_F(AdvancedSwitcher, EntriesAreCut) {
    const std::string long_path = "CD\\A_VERY_LONG_DIRECTORY\\BELOW";  // 30 characters
    run("AA1{Enter}D{Enter}" + long_path + "{Enter}LONGPROGRAM.EXE{Enter}A NAME OF TWENTY-EIGHT CHARS{Enter}");
    // The drive and its colon count towards the 27: 2 + 30 characters are cut to 27, which ends
    // just after the second backslash and loses BELOW.
    EXPECT_EQ(entry_of(rig().read_file("ADVAN"), 1, 27), ("D:" + long_path).substr(0, 27));
    EXPECT_EQ(entry_of(rig().read_file("ADV"), 1, 12), "LONGPROGRAM.");
    // The name has 28 characters, one more than fits, so just its final S goes.
    EXPECT_EQ(entry_of(rig().read_file("ADVN"), 1, 27), "A NAME OF TWENTY-EIGHT CHAR");
}

TEST_F(AdvancedSwitcher, AnyOtherKeyStartsAnAdd) {
    for (const char* key : {"x", "{F5}", "{Enter}", "7"}) {
        // A fresh rig for each key keeps the beep count at the single beep of a plain start of an
        // add.
        orvex::testing::TestRig fresh("A" + std::string(key));
        run_extras(fresh.system());
        EXPECT_EQ(text_at(fresh.console().screen(), 22, 3, 23), "Enter NUMBER to place: ") << key;
        EXPECT_EQ(fresh.device().beeps(), 1) << key;
    }
}

TEST_F(AdvancedSwitcher, RefusedPlacesAndDrives) {
    struct Case {
        const char* keys;
        int beeps;
        const char* row22;
        const char* row23;
    };
    // The beeps given here are those of the refusal alone; the check adds the one that comes
    // without it. A refused place leaves its prompt on row 22 with the number blanked, a refused
    // drive leaves its prompt on row 23.
    const Case cases[] = {
        {"AA0{Enter}", 1, "Enter NUMBER to place:     ", "                           "},
        {"AA11{Enter}", 1, "Enter NUMBER to place:     ", "                           "},
        {"AAB{Enter}", 1, "Enter NUMBER to place:     ", "                           "},
        {"AA2.5{Enter}", 1, "Enter NUMBER to place:     ", "                           "},
        // A letter and a colon is two characters: the colon is the switcher's to add.
        {"AA1{Enter}C:{Enter}", 1, "                           ", "Enter DRIVE:               "},
        {"AA1{Enter}CD{Enter}", 1, "                           ", "Enter DRIVE:               "},
    };
    for (const auto& c : cases) {
        orvex::testing::TestRig fresh(c.keys);
        run_extras(fresh.system());
        EXPECT_EQ(fresh.device().beeps(), 1 + c.beeps) << c.keys;
        EXPECT_EQ(text_at(fresh.console().screen(), 22, 3, 27), c.row22) << c.keys;
        EXPECT_EQ(text_at(fresh.console().screen(), 23, 3, 27), c.row23) << c.keys;
    }
}

TEST_F(AdvancedSwitcher, RunTakesFiveCommandLines) {
    run("AA3{Enter}C{Enter}CD\\GAMES{Enter}PLAY.EXE{Enter}Game{Enter}");
    std::string seen_in;
    // The directory has to be read while the program runs, because the last two command lines have
    // gone back to \ORVEX by the time run returns.
    rig().commands().on_run([&](std::string_view) { seen_in = directory(); });
    run("R3{Enter}");
    // The program goes out at its full stored width, so PLAY.EXE has four blanks after it to make
    // 12.
    EXPECT_EQ(lines(), (std::vector<std::string>{"C:", "CD\\GAMES", "PLAY.EXE    ", "C:", "CD C:\\ORVEX"}));
    EXPECT_EQ(seen_in, "\\GAMES");
    EXPECT_EQ(directory(), "\\ORVEX");
    EXPECT_EQ(text_at(screen(), 23, 39, 37), "   You MUST know paths & directories ") << "back in the advanced one";
}

// Both rows are copied from inside the command hook, since the switcher is drawn again after the
// program.
TEST_F(AdvancedSwitcher, RunShowsSwitching) {
    advanced_lists({"Game"}, {"C:CD\\GAMES"}, {"PLAY.EXE"});
    std::string prompt, row23;
    rig().commands().on_run([&](std::string_view) {
        prompt = text_at(screen(), 22, 3, 23);
        row23 = text_at(screen(), 23, 3, 29);
    });
    run("AR1{Enter}");
    EXPECT_EQ(prompt, "Enter NUMBER to run: 1 ");
    EXPECT_EQ(row23, "Switching programs.....      ");
}

TEST_F(AdvancedSwitcher, EmptyDriveIsAColonBeforeThePath) {
    run("AA1{Enter}{Enter}CD\\GAMES{Enter}PLAY.EXE{Enter}Game{Enter}R1{Enter}");
    // The colon is stored even without a drive: 9 characters and 18 blanks make the 27. The run
    // then takes the first two characters as the drive line, so the C of CD goes with the colon
    // and the path line begins at D.
    EXPECT_EQ(entry_of(rig().read_file("ADVAN"), 1, 27), ":CD\\GAMES" + std::string(18, ' '));
    EXPECT_EQ(lines().at(0), ":C");
    EXPECT_EQ(lines().at(1), "D\\GAMES");
}

TEST_F(AdvancedSwitcher, EntriesNeverFilledOrShortRunNothingHarmful) {
    advanced_lists({"", "Drive only", "Colon"}, {"", "D:", ":"}, {"", "", ""});
    for (const char* place : {"1", "2", "3"}) {
        orvex::testing::TestRig fresh("AR" + std::string(place) + "{Enter}");
        // The files are written into each fresh rig, as it does not share the fixture's. C2
        // supplies the C: seen in the fifth line.
        fresh.write_file("C2", "C:MAIL    .F");
        fresh.write_file("ADVN", list_record({"", "Drive only", "Colon"}, 27));
        fresh.write_file("ADVAN", list_record({"", "D:", ":"}, 27));
        fresh.write_file("ADV", "");
        run_extras(fresh.system());
        const auto& l = fresh.commands().lines();
        ASSERT_EQ(l.size(), 5u) << place;
        // With ADV empty, the program line is twelve NULs and not blanks. It is still sent, so the
        // count of five lines holds.
        EXPECT_EQ(l[2], std::string(12, '\0')) << place;
        EXPECT_EQ(l[4], "CD C:\\ORVEX") << place;
        for (const auto& p : fresh.commands().programs()) EXPECT_EQ(p, ":") << place;  // Bad command only
        EXPECT_EQ(fresh.files().current_directory('C'), "\\ORVEX") << place;
        EXPECT_EQ(text_at(fresh.console().screen(), 23, 39, 37), "   You MUST know paths & directories ") << place;
    }
}

TEST_F(AdvancedSwitcher, RunNumbersRefused) {
    advanced_lists({"Game"}, {"C:CD\\GAMES"}, {"PLAY.EXE"});
    // 0, 11, X and an empty line are each refused with a beep, and the number is asked for again
    // without a new R. The closing 1 then runs the entry, which shows that the refusals did no
    // lasting harm.
    run("AR0{Enter}11{Enter}X{Enter}{Enter}1{Enter}");
    EXPECT_EQ(beeps(), 1 + 4);
    EXPECT_EQ(rig().commands().programs(), (std::vector<std::string>{"PLAY.EXE"}));
}

// A C2 whose first bytes are no drive letter gives no suite drive: nothing of it reaches a
// command line.
TEST_F(AdvancedSwitcher, DamagedC2GivesNoSuiteDrive) {
    advanced_lists({"Game"}, {"C:CD\\GAMES"}, {"PLAY.EXE"});
    rig().write_file("C2", "shMAIL    .F");
    run("AR1{Enter}");
    // There are still five lines: the fourth is empty and the fifth has no drive, where a good C2
    // gives C: and CD C:\ORVEX.
    EXPECT_EQ(lines(), (std::vector<std::string>{"C:", "CD\\GAMES", "PLAY.EXE    ", "", "CD \\ORVEX"}));
    EXPECT_EQ(rig().commands().programs(), (std::vector<std::string>{"PLAY.EXE"}));
}

// Esc neither cancels the add nor clears the path line: Enter still takes the line and the program
// prompt follows.
TEST_F(AdvancedSwitcher, EscInTheReadLinesIsTyped) {
    run("AA1{Enter}C{Enter}CD{Esc}{Enter}");
    EXPECT_EQ(text_at(screen(), 22, 3, 21), "Enter EXE or COM file") << "the add goes on";
    EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace orvex::extras::testing
