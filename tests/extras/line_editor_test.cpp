// The easy switcher's line editor, key by key: which keys it takes, how full and empty
// entries answer, and what reaches the list files.

#include "tests/extras/extras_rig.h"

namespace orvex::extras::testing {
namespace {

class LineEditor : public ExtrasTest {
protected:
    // Starts the easy add and places the program at 3, then types `keys` as the program file.
    void program_file(std::string_view keys) { run("EA3{Enter}" + std::string(keys)); }
};

TEST_F(LineEditor, BackspaceInAnEmptyEntryOnlyBeeps) {
    struct Case {
        const char* keys;  // up to the empty entry
        int marker_column;
    };
    const Case cases[] = {
        {"EA", 15},                 // place number
        {"EA3{Enter}", 3},          // program file name
        {"EA3{Enter}W{Enter}", 3},  // user's name
        {"ER", 15},                 // number to run
    };
    for (const auto& c : cases) {
        orvex::testing::TestRig fresh(c.keys);
        std::filesystem::create_directory(fresh.data_dir() / "ORVEX2");
        fresh.write_file("C2", "C:MAIL    .F");
        ExtrasProgram program(fresh.system());
        run_program(program, fresh.console());
        const Screen before = fresh.console().screen();
        const int beeps_before = fresh.device().beeps();
        fresh.keys("{BS}{BS}");
        run_program(program, fresh.console());
        EXPECT_EQ(fresh.device().beeps(), beeps_before + 2) << c.keys;
        EXPECT_EQ(screen_picture(fresh.console().screen()), screen_picture(before)) << c.keys;
        EXPECT_EQ(row_text(fresh.console().screen(), 23).substr(c.marker_column - 1, 3), "►") << c.keys;
    }
}

TEST_F(LineEditor, FullEntriesOnlyBeep) {
    struct Case {
        const char* keys;
        int beeps;
        std::string stored_entry;  // in QK.XZX (12) or QK.ZXZ (25) at place 3
    };
    const Case cases[] = {
        // A third digit of the place: the place is 12, refused, asked again.
        {"EA123{Enter}", 2, ""},
        {"EA3{Enter}ABCDEFGH.EXEX{Enter}", 1, "ABCDEFGH.EXE"},
        {"EA3{Enter}W{Enter}ABCDEFGHIJKLMNOPQRSTUVWXYZ12{Enter}", 1, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
    };
    for (const auto& c : cases) {
        orvex::testing::TestRig fresh(c.keys);
        std::filesystem::create_directory(fresh.data_dir() / "ORVEX2");
        run_extras(fresh.system());
        EXPECT_EQ(fresh.device().beeps(), 1 + c.beeps) << c.keys;
        const bool name = std::string_view(c.keys).find("W{Enter}") != std::string_view::npos;
        const std::string file = read_host_file(fresh.data_dir() / "ORVEX2" / (name ? "QK.ZXZ" : "QK.XZX"));
        EXPECT_EQ(entry_of(file, 3, name ? 25 : 12), c.stored_entry.empty() ? std::string() : c.stored_entry) << c.keys;
    }
}

TEST_F(LineEditor, KeysTheEditorRefuses) {
    // Function, arrow and Alt keys, codes 1-7 and codes past 127.
    program_file("{F1}{Up}{Alt-A}{Del}{#1}{#7}{#128}{#200}WS.EXE{Enter}");
    EXPECT_EQ(beeps(), 1 + 8);
    EXPECT_EQ(entry_of(easy_programs(), 3, 12), "WS.EXE      ");
}

TEST_F(LineEditor, ControlCodesFrom9AreCharacters) {
    program_file("A{Tab}{#31}B");
    EXPECT_EQ(text_at(screen(), 23, 4, 4), "A○▼B") << "shown as their glyphs";
    run("{Enter}");
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(entry_of(easy_programs(), 3, 12),
              "A\t\x1f"
              "B        ");
}

TEST_F(LineEditor, LettersAreStoredInCapitals) {
    program_file("ws.exe{Enter}my word processor{Enter}");
    EXPECT_EQ(entry_of(easy_programs(), 3, 12), "WS.EXE      ");
    EXPECT_EQ(entry_of(easy_names(), 3, 25), "MY WORD PROCESSOR        ");
}

TEST_F(LineEditor, BackspaceEditsWhatWasTyped) {
    program_file("WX{BS}S.EXE{Enter}");
    EXPECT_EQ(entry_of(easy_programs(), 3, 12), "WS.EXE      ");
    EXPECT_EQ(beeps(), 1);
}

TEST_F(LineEditor, TypedCharactersAreLightCyanAfterTheMarker) {
    program_file("WS");
    EXPECT_EQ(text_at(screen(), 23, 3, 14), "►WS          ◄");
    EXPECT_EQ(screen().at(23, 4).fg, 11);
    EXPECT_EQ(screen().at(23, 4).bg, 0);
    EXPECT_EQ(screen().at(23, 3).fg, 15);
    EXPECT_TRUE(screen().cursor_shown());
    EXPECT_EQ(screen().cursor_row(), 23);
    EXPECT_EQ(screen().cursor_column(), 6);
}

}  // namespace
}  // namespace orvex::extras::testing
