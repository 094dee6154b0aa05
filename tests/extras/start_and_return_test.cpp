// The start prompt, the exit from every place it is reached, and the return to the switcher a
// started program came from, with the command lines each runs.

#include "tests/extras/extras_rig.h"

namespace orvex::extras::testing {
namespace {

// Feeds key scripts to the extras program on the headless rig, then checks the screen, the beeps
// and the command lines it ran. Tests that follow one setup go through run and the fixture's own
// rig. The two table tests build a new rig for each row instead, because the screen, the files and
// the recorded command lines would otherwise carry over from row to row.
class StartAndReturn : public ExtrasTest {};

TEST_F(StartAndReturn, StartPromptOverTheScreenItFinds) {
    rig().console().set_colours(Colour::LightGrey, Colour::Black);
    rig().console().place_cursor(1, 1);
    rig().console().write("what the terminal showed");
    run("");
    EXPECT_SCREEN(screen(), "extras/start_prompt");
    EXPECT_EQ(beeps(), 1);
    EXPECT_TRUE(lines().empty());
}

TEST_F(StartAndReturn, EscAtTheStartPromptReturnsToTheDataDirectoryWithoutAnySuiteDrive) {
    run("{Esc}x");
    // The path has no drive letter here because no switcher has read C2 yet; after E{Esc} with a
    // C2 on C: the same return reads CD C:\ORVEX.
    EXPECT_EQ(lines(), (std::vector<std::string>{"CD \\ORVEX"}));
    EXPECT_FALSE(rig().device().script_done()) << "the key after Esc is never read";
    EXPECT_EQ(row(1), "") << "nothing is drawn";
    EXPECT_EQ(row(22), "      (E)asy or (A)dvanced");
}

TEST_F(StartAndReturn, OtherKeysOnlyBeep) {
    run("x1{F1}{Enter}{Up}");
    // One beep belongs to the prompt itself, as the run without keys shows, and one to each of the
    // five refused keys.
    EXPECT_EQ(beeps(), 1 + 5);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(row(22), "      (E)asy or (A)dvanced");
}

TEST_F(StartAndReturn, EitherCaseChoosesTheSwitcher) {
    struct Case {
        const char* keys;
        const char* row23;  // the note box line that tells the two switchers apart
    };
    const Case cases[] = {
        {"E", "Only for programs in ORVEX2 directory"},
        {"e", "Only for programs in ORVEX2 directory"},
        {"A", "   You MUST know paths & directories "},
        {"a", "   You MUST know paths & directories "},
    };
    for (const auto& c : cases) {
        orvex::testing::TestRig fresh(c.keys);
        std::filesystem::create_directory(fresh.data_dir() / "ORVEX2");
        run_extras(fresh.system());
        // Both expected texts are exactly 37 characters, leading and trailing blanks included, so
        // the whole line is compared.
        EXPECT_EQ(text_at(fresh.console().screen(), 23, 39, 37), c.row23) << c.keys;
    }
}

TEST_F(StartAndReturn, ExitFromEachSwitcher) {
    struct Case {
        const char* keys;
        std::vector<std::string> lines;
    };
    // In the E rows the first CD enters ORVEX2 and the second comes back; an A or R pressed in
    // between adds no line.
    const Case cases[] = {
        // The easy switcher has read the suite drive from C2.
        {"E{Esc}", {"CD C:\\ORVEX\\ORVEX2", "CD C:\\ORVEX"}},
        // The advanced one resets everything before it leaves, the suite drive included.
        {"A{Esc}", {"CD \\ORVEX"}},
        {"EA{Esc}", {"CD C:\\ORVEX\\ORVEX2", "CD C:\\ORVEX"}},
        {"ER{Esc}", {"CD C:\\ORVEX\\ORVEX2", "CD C:\\ORVEX"}},
    };
    for (const auto& c : cases) {
        orvex::testing::TestRig fresh(c.keys);
        std::filesystem::create_directory(fresh.data_dir() / "ORVEX2");
        fresh.write_file("C2", "C:MAIL    .F");
        run_extras(fresh.system());
        EXPECT_EQ(fresh.commands().lines(), c.lines) << c.keys;
        EXPECT_EQ(fresh.files().current_directory('C'), "\\ORVEX") << c.keys;
        EXPECT_EQ(fresh.console().screen().cursor_row(), 20) << c.keys;
        EXPECT_FALSE(fresh.console().screen().cursor_shown()) << c.keys;
    }
}

TEST_F(StartAndReturn, AfterAProgramTheSwitcherItCameFromFollows) {
    // The two lists hold different names, so the text at row 8, column 29 shows which switcher's
    // list is on the screen.
    easy_lists({"WORD PROCESSOR"}, {"WP.EXE"});
    advanced_lists({"Game"}, {"C:CD\\GAMES"}, {"PLAY.EXE"});
    std::filesystem::create_directory(rig().root_dir() / "GAMES");

    // No key follows Enter, so the switcher checked below was drawn without further input.
    run("ER1{Enter}");
    EXPECT_EQ(text_at(screen(), 1, 16, 17), "│  EXTRA MENU  │▒") << "the extra-tools screen is drawn again";
    EXPECT_EQ(text_at(screen(), 23, 39, 37), "Only for programs in ORVEX2 directory");
    EXPECT_EQ(text_at(screen(), 8, 29, 14), "WORD PROCESSOR");

    run("{Esc}");
    run("AR1{Enter}");
    EXPECT_EQ(text_at(screen(), 1, 16, 17), "│  EXTRA MENU  │▒");
    EXPECT_EQ(text_at(screen(), 23, 39, 37), "   You MUST know paths & directories ");
    EXPECT_EQ(text_at(screen(), 8, 29, 4), "Game");
}

}  // namespace
}  // namespace orvex::extras::testing
