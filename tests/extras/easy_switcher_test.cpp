// The easy switcher: its screen, the three-stage add into QK.XZX and QK.ZXZ, the run of an
// entry with its command lines, and the refusals and Esc of every stage.

#include "tests/extras/extras_rig.h"

namespace orvex::extras::testing {
namespace {

// Drives the easy switcher from key scripts and checks the screen, beeps, command lines and list
// bytes it leaves. The base fixture's run() keeps a program that still waits for a key, so a
// second run() in a test carries on from that prompt instead of starting again. Lists have to be
// written before the run that should show them. Tests that loop over cases build a fresh rig for
// each one, because beeps, command lines and files would otherwise carry over.
class EasySwitcher : public ExtrasTest {};

TEST_F(EasySwitcher, Screen) {
    easy_lists({"WORD PROCESSOR", "", "SPREADSHEET"}, {"WP.EXE", "", "CALC.COM"});
    run("E");
    EXPECT_SCREEN(screen(), "extras/easy_switcher");
    // The script runs out with the switcher still waiting, so the CD back to the data directory
    // has not been given yet.
    EXPECT_EQ(lines(), (std::vector<std::string>{"CD C:\\ORVEX\\ORVEX2"}));
    EXPECT_EQ(directory(), "\\ORVEX\\ORVEX2");
}

TEST_F(EasySwitcher, StagePrompts) {
    // Each run() stops at the next prompt with the program waiting there, so the three pictures
    // come from one add.
    run("EA");
    EXPECT_SCREEN(screen(), "extras/easy_place_prompt");
    run("7{Enter}");
    EXPECT_SCREEN(screen(), "extras/easy_program_prompt");
    run("WS.EXE{Enter}");
    EXPECT_SCREEN(screen(), "extras/easy_name_prompt");
}

TEST_F(EasySwitcher, AddWritesBothListsInPlace) {
    easy_lists({"OLD NAME 1", "OLD NAME 2"}, {"OLD1.EXE", "OLD2.EXE"});
    run("EA2{Enter}ws.exe{Enter}Word Star{Enter}");
    // list_record fills up to ten entries, so this compares the whole 250 bytes: entry 1 and the
    // never-written entries 3 to 10 must be untouched too.
    EXPECT_EQ(easy_names(), list_record({"OLD NAME 1", "WORD STAR"}, 25));
    EXPECT_EQ(easy_programs(), list_record({"OLD1.EXE", "WS.EXE"}, 12));
    // The add ends back in the data directory, then the switcher is drawn again and goes back
    // into ORVEX2.
    EXPECT_EQ(lines(), (std::vector<std::string>{"CD C:\\ORVEX\\ORVEX2", "CD C:\\ORVEX", "CD C:\\ORVEX\\ORVEX2"}));
    EXPECT_EQ(text_at(screen(), 23, 3, 29), "Now copy program into ORVEX2 ");
    EXPECT_EQ(screen().at(23, 3).fg, 9);
    EXPECT_EQ(text_at(screen(), 9, 29, 9), "WORD STAR");

    // The reminder is shown once: the screen drawn again shows the help hint.
    run("R1{Enter}");
    EXPECT_EQ(text_at(screen(), 23, 3, 29), "        Press (H)elp         ");
}

TEST_F(EasySwitcher, NewListFilesHoldZeroBytesWhereNothingWasWritten) {
    run("EA10{Enter}GAME.EXE{Enter}PACMAN{Enter}");
    // Place 10 starts after nine entries: 9 * 12 = 108 bytes here and 9 * 25 = 225 in the names
    // file.
    EXPECT_EQ(easy_programs(), std::string(108, '\0') + "GAME.EXE    ");
    EXPECT_EQ(easy_names(), std::string(225, '\0') + "PACMAN                   ");
}

TEST_F(EasySwitcher, EnterOnEmptyEntriesStoresBlanks) {
    easy_lists({"OLD NAME"}, {"OLD.EXE"});
    run("EA1{Enter}{Enter}{Enter}");
    // Blanks, not zero bytes: an entry stored empty differs from one never written, which reads as
    // zeros.
    EXPECT_EQ(entry_of(easy_programs(), 1, 12), std::string(12, ' '));
    EXPECT_EQ(entry_of(easy_names(), 1, 25), std::string(25, ' '));
}

TEST_F(EasySwitcher, PlaceNumbersRefused) {
    for (const char* place : {"0", "11", "A", "", "-1", ".5", "99"}) {
        orvex::testing::TestRig fresh("EA" + std::string(place) + "{Enter}");
        // A fresh rig does not go through SetUp, so the directory has to be made here.
        std::filesystem::create_directory(fresh.data_dir() / "ORVEX2");
        run_extras(fresh.system());
        // One beep sounds in a run without any refusal; the second is the refusal.
        EXPECT_EQ(fresh.device().beeps(), 2) << place;
        EXPECT_EQ(text_at(fresh.console().screen(), 22, 3, 29), "Enter # for placement on list") << place;
        EXPECT_EQ(text_at(fresh.console().screen(), 23, 15, 4), "►  ◄") << place << ": asked again, empty";
    }
}

TEST_F(EasySwitcher, EscInEachStageEnds) {
    easy_lists({"OLD NAME"}, {"OLD.EXE"});
    struct Case {
        const char* keys;
        std::string program;  // entry 1 of QK.XZX afterwards
        std::string name;     // entry 1 of QK.ZXZ afterwards
    };
    // Each stage writes its own file at its Enter, so Esc takes back only the entry being typed.
    // Once the program file is entered, a later Esc leaves the new program beside the old name.
    const Case cases[] = {
        {"EA{Esc}", "OLD.EXE", "OLD NAME"},
        {"EA1{Esc}", "OLD.EXE", "OLD NAME"},
        {"EA1{Enter}NEW{Esc}", "OLD.EXE", "OLD NAME"},
        // The partial add: the new program file is in QK.XZX, QK.ZXZ keeps the old name.
        {"EA1{Enter}NEW.EXE{Enter}{Esc}", "NEW.EXE", "OLD NAME"},
        {"EA1{Enter}NEW.EXE{Enter}NEW NAME{Esc}", "NEW.EXE", "OLD NAME"},
        {"ER{Esc}", "OLD.EXE", "OLD NAME"},
        {"ER1{Esc}", "OLD.EXE", "OLD NAME"},
    };
    for (const auto& c : cases) {
        // The extra x must stay unread: if Esc failed to end the program, x would be consumed and
        // script_done() would be true.
        orvex::testing::TestRig fresh(std::string(c.keys) + "x");
        std::filesystem::create_directory(fresh.data_dir() / "ORVEX2");
        fresh.write_file("C2", "C:MAIL    .F");
        write_host_file(fresh.data_dir() / "ORVEX2" / "QK.ZXZ", list_record({"OLD NAME"}, 25));
        write_host_file(fresh.data_dir() / "ORVEX2" / "QK.XZX", list_record({"OLD.EXE"}, 12));
        run_extras(fresh.system());
        EXPECT_FALSE(fresh.device().script_done()) << c.keys << ": ended at Esc";
        EXPECT_EQ(fresh.commands().lines().back(), "CD C:\\ORVEX") << c.keys;
        EXPECT_TRUE(fresh.commands().programs().empty()) << c.keys;
        const std::string programs = read_host_file(fresh.data_dir() / "ORVEX2" / "QK.XZX");
        const std::string names = read_host_file(fresh.data_dir() / "ORVEX2" / "QK.ZXZ");
        // list_record pads the expected text to the entry's width; substr then keeps entry 1 of
        // the ten.
        EXPECT_EQ(entry_of(programs, 1, 12), list_record({c.program}, 12).substr(0, 12)) << c.keys;
        EXPECT_EQ(entry_of(names, 1, 25), list_record({c.name}, 25).substr(0, 25)) << c.keys;
    }
}

TEST_F(EasySwitcher, RunStartsTheEntryAsStoredInOrvex2) {
    easy_lists({"WORD PROCESSOR", "SPREADSHEET"}, {"WP.EXE", "CALC.COM"});
    std::string seen_in;
    // The directory has to be noted while the program runs, since the switcher gives further CD
    // lines as soon as it returns.
    rig().commands().on_run([&](std::string_view) { seen_in = directory(); });
    run("ER2{Enter}");
    // The program line keeps its fill blanks to 12 characters, as stored. The CD to the data
    // directory follows the run, and the last CD comes from the switcher being drawn again.
    EXPECT_EQ(
        lines(),
        (std::vector<std::string>{"CD C:\\ORVEX\\ORVEX2", "CALC.COM    ", "CD C:\\ORVEX", "CD C:\\ORVEX\\ORVEX2"}));
    EXPECT_EQ(seen_in, "\\ORVEX\\ORVEX2");
    EXPECT_EQ(text_at(screen(), 23, 39, 37), "Only for programs in ORVEX2 directory") << "back in the easy switcher";
}

TEST_F(EasySwitcher, RunShowsItsMessagesWhileTheProgramRuns) {
    easy_lists({"WORD PROCESSOR"}, {"WP.EXE"});
    std::string row22, row23;
    // Both rows are drawn over once the program returns, so they are copied from inside the run.
    rig().commands().on_run([&](std::string_view) {
        row22 = text_at(screen(), 22, 3, 29);
        row23 = text_at(screen(), 23, 3, 29);
    });
    run("ER1{Enter}");
    EXPECT_EQ(row22, "One moment please...         ");
    EXPECT_EQ(row23, "Switching programs.....      ");
}

TEST_F(EasySwitcher, EntryNeverFilledRunsNothing) {
    easy_lists({"WORD PROCESSOR"}, {"WP.EXE"});
    run("ER5{Enter}");
    EXPECT_EQ(lines().at(1), std::string(12, '\0'));
    EXPECT_TRUE(rig().commands().programs().empty());
    EXPECT_EQ(lines().at(2), "CD C:\\ORVEX");
    EXPECT_EQ(text_at(screen(), 23, 39, 37), "Only for programs in ORVEX2 directory");
}

TEST_F(EasySwitcher, RunNumbersRefused) {
    easy_lists({"WORD PROCESSOR"}, {"WP.EXE"});
    run("ER0{Enter}11{Enter}X{Enter}1{Enter}");
    // The usual single beep, then one each for 0, 11 and X. The 1 is accepted at the same prompt,
    // with no second R.
    EXPECT_EQ(beeps(), 1 + 3);
    EXPECT_EQ(rig().commands().programs(), (std::vector<std::string>{"WP.EXE"}));
}

TEST_F(EasySwitcher, KeyWaitBeepsAtOtherKeys) {
    run("EX{F1}{Enter}5");
    // X, F1, Enter and 5 each beep once, and the only command line stays the CD given on entry.
    EXPECT_EQ(beeps(), 1 + 4);
    EXPECT_EQ(lines().size(), 1u);
}

// The interpreter's answer to a program it cannot find stays readable before the redraw.
TEST_F(EasySwitcher, AnswerOfTheInterpreterIsHeld) {
    easy_lists({"GONE"}, {"GONE.EXE"});
    rig().commands().on_run([&](std::string_view) { rig().console().write_line("Bad command or file name"); });
    run("ER1{Enter}");
    const auto& events = rig().device().events();
    // The text written during the run leads to a pause of 1500 milliseconds, recorded as a device
    // event.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const SoundEvent& e) {
        return e.kind == SoundEvent::Kind::Pause && e.millis == 1500;
    }));

    // Clearing the events and the callback leaves only the second run to look at: the same entry,
    // printing nothing, must not pause.
    rig().device().clear_events();
    rig().commands().on_run({});
    run("R1{Enter}");
    for (const auto& e : rig().device().events()) EXPECT_NE(e.kind, SoundEvent::Kind::Pause);
}

// ORVEX2 missing: the interpreter answers the CD, and the switcher still works.
TEST_F(EasySwitcher, WithoutOrvex2) {
    // Undoes what SetUp made. With the CD failing, the current directory stays \ORVEX, and the
    // list file is created there instead.
    std::filesystem::remove_all(orvex2());
    run("EA1{Enter}WS.EXE{Enter}WS{Enter}{Esc}");
    EXPECT_EQ(directory(), "\\ORVEX");
    EXPECT_TRUE(rig().exists("QK.XZX"));
}

}  // namespace
}  // namespace orvex::extras::testing
