// The help of each switcher and the list restored after it.

#include "tests/extras/extras_rig.h"

namespace orvex::extras::testing {
namespace {

class SwitcherHelp : public ExtrasTest {
protected:
    // These lists serve the tests that use run(); the two tests that loop over the modes build
    // their own rigs and write their own list files.
    void SetUp() override {
        ExtrasTest::SetUp();
        easy_lists({"WORD PROCESSOR", "", "SPREADSHEET"}, {"WP.EXE", "", "CALC.COM"});
        advanced_lists({"Games", "", "Editor on D"}, {"C:CD\\GAMES", "", "D:CD\\EDIT"}, {"PLAY.EXE", "", "ED.COM"});
    }
};

TEST_F(SwitcherHelp, EasyText) {
    run("EH");
    EXPECT_SCREEN(screen(), "extras/easy_help");
}

TEST_F(SwitcherHelp, AdvancedText) {
    run("AH");
    EXPECT_SCREEN(screen(), "extras/advanced_help");
}

// Any key ends the help, an extended one too, and the switcher is as before.
TEST_F(SwitcherHelp, RestoreInBothModes) {
    for (const char* mode : {"E", "A"}) {
        for (const char* key : {"x", "{F10}", "{Esc}"}) {
            orvex::testing::TestRig fresh(mode);
            std::filesystem::create_directory(fresh.data_dir() / "ORVEX2");
            write_host_file(fresh.data_dir() / "ORVEX2" / "QK.ZXZ", list_record({"WORD PROCESSOR"}, 25));
            fresh.write_file("ADVN", list_record({"Games"}, 27));
            // One program object serves both run_program calls, so its state carries over: the
            // first script runs out at the switcher's key wait, and the second goes on from there
            // with H.
            ExtrasProgram program(fresh.system());
            run_program(program, fresh.console());
            std::vector<std::string> before;
            // Rows 6 to 21 take in the list, whose first entry is on row 8, and the bottom border
            // on row 20. Only text is kept, so the border's colours are checked separately below.
            for (int r = 6; r <= 21; ++r) before.push_back(row_text(fresh.console().screen(), r));

            fresh.keys(std::string("H") + key);
            run_program(program, fresh.console());
            std::vector<std::string> after;
            for (int r = 6; r <= 21; ++r) after.push_back(row_text(fresh.console().screen(), r));
            EXPECT_EQ(after, before) << mode << " " << key;
            // Had the ending key also reached the switcher, Esc would have left it and the resume
            // point would be another.
            EXPECT_EQ(program.state.resume, std::string(mode) == "E" ? Resume::EasyKey : Resume::AdvancedKey)
                << mode << " " << key << ": the key that ends the help is not the switcher's";
            // In the advanced border, which starts at column 23, H=Help begins at 23 + 26 = 49, so
            // column 48 is the last block before it.
            EXPECT_EQ(fresh.console().screen().at(20, 48).fg, 15) << "the bottom border in 15 on 4";
            EXPECT_EQ(fresh.console().screen().at(20, 48).bg, 4);
        }
    }
}

// The easy switcher writes its list again from the record it read before the help; the
// advanced one reads ADVN again.
TEST_F(SwitcherHelp, WhereTheListComesFromAfterwards) {
    for (const char* mode : {"E", "A"}) {
        // The script ends with H, so the first run stops with the help still up and the files can
        // be changed behind it.
        orvex::testing::TestRig fresh(std::string(mode) + "H");
        std::filesystem::create_directory(fresh.data_dir() / "ORVEX2");
        write_host_file(fresh.data_dir() / "ORVEX2" / "QK.ZXZ", list_record({"BEFORE"}, 25));
        fresh.write_file("ADVN", list_record({"Before"}, 27));
        ExtrasProgram program(fresh.system());
        run_program(program, fresh.console());
        write_host_file(fresh.data_dir() / "ORVEX2" / "QK.ZXZ", list_record({"CHANGED"}, 25));
        fresh.write_file("ADVN", list_record({"Changed"}, 27));
        fresh.keys("x");
        run_program(program, fresh.console());
        // Seven columns are compared, hence the blank after the six letters of BEFORE.
        EXPECT_EQ(text_at(fresh.console().screen(), 8, 29, 7), std::string(mode) == "E" ? "BEFORE " : "Changed")
            << mode;
    }
}

TEST_F(SwitcherHelp, BottomBorderAfterTheHelp) {
    run("EHx{Esc}");
    EXPECT_EQ(text_at(screen(), 20, 23, 34), "█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█");
    run("AHx");
    EXPECT_EQ(text_at(screen(), 20, 23, 34), "█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄H=Help▄█");
}

}  // namespace
}  // namespace orvex::extras::testing
