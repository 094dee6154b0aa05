// The easy switcher: programs copied into \ORVEX\ORVEX2, added by place, file name and the
// user's name for them with the line editor, and started by their number.

#include "extras/extras_steps.h"
#include "extras/line_editor.h"
#include "extras/list_files.h"
#include "platform/console/drawing.h"
#include "extras/switcher_frame.h"

namespace orvex::extras {

namespace {

// With the drive "C:" this gives "CD C:\ORVEX"; with an empty drive it gives "CD \ORVEX", which
// names no drive and so applies to the current one.
std::string data_directory(const ExtrasProgram& p) { return "CD " + p.state.suite_drive + "\\ORVEX"; }

void begin(ExtrasProgram& p, EasyStage stage) {
    begin_stage(p.console(), p.state.easy, stage);
    p.state.resume = Resume::EasyStageKey;
}

// The name goes into file_at_hand before the open, so that a failing open is reported under this
// file and not the one used before it.
Result<void> open_programs(ExtrasProgram& p) {
    p.state.file_at_hand = easy_programs.name;
    return open_list(p.sys.records, easy_programs, file_number::programs);
}

Result<void> start_program(ExtrasProgram& p, int place) {
    Console& c = p.console();
    c.set_colours(Colour::White, Colour::Black);
    write_at(c, 22, 3, "One moment please...         ", LineEnd::Yes);
    write_at(c, 23, 3, "Switching programs.....      ", LineEnd::Yes);
    const std::string program = TRY(list_entry(p.sys.records, file_number::programs, place));
    // All 12 characters as stored: an entry never written is zero bytes, an empty command.
    run_program_lines(p, {program, data_directory(p)});
    p.state = ExtrasState{};
    p.state.return_mode = ReturnMode::Easy;
    p.state.resume = Resume::ReturnAfterProgram;
    return {};
}

// Acts on a finished entry. An add passes through PlaceNumber, ProgramFile and UserName and then
// redraws the switcher; a run has NumberToRun alone. A failing file call returns before the next
// stage begins.
Result<void> end_of_stage(ExtrasProgram& p) {
    EasyEntry& entry = p.state.easy;
    auto& records = p.sys.records;
    switch (entry.stage) {
    case EasyStage::PlaceNumber:
        // The place is kept in the entry because both later stages write to it. An entry such as
        // "11" gives 0, which beeps and starts the same stage again with empty text.
        entry.place = list_place(entry.text);
        if (entry.place == 0) {
            p.console().beep();
            begin(p, EasyStage::PlaceNumber);
        } else {
            begin(p, EasyStage::ProgramFile);
        }
        return {};
    case EasyStage::ProgramFile: {
        // The program's file name is stored here, before the user's name for it is asked for, so
        // Esc at the next stage leaves it in the list.
        TRY(open_programs(p));
        ListRecordBefore before;
        TRY(write_list_entry(records, file_number::programs, entry.place, entry.text, before));
        begin(p, EasyStage::UserName);
        return {};
    }
    case EasyStage::UserName: {
        // The names list is not opened here: show_easy_switcher left it open under
        // file_number::names, and the steps in between must not close it.
        p.state.file_at_hand = easy_names.name;
        TRY(records.read(file_number::names, 1));
        ListRecordBefore before;
        TRY(write_list_entry(records, file_number::names, entry.place, entry.text, before));
        // Runs while the state still holds the suite drive; the reset on the next line drops it.
        run_command_line(p, data_directory(p));
        p.state = ExtrasState{};
        p.sys.close_all();
        p.state.mode = SwitcherMode::Easy;
        p.state.copy_reminder = true;
        p.state.resume = Resume::EasyScreen;
        return {};
    }
    case EasyStage::NumberToRun: {
        const int place = list_place(entry.text);
        if (place == 0) {
            p.console().beep();
            begin(p, EasyStage::NumberToRun);  // QK.XZX stays open
            return {};
        }
        return start_program(p, place);
    }
    }
    return {};
}

}  // namespace

Result<void> show_easy_switcher(ExtrasProgram& p) {
    Console& c = p.console();
    c.set_colours(Colour::LightCyan, Colour::Black, Colour::Blue);
    c.place_cursor(22, 3, CursorShown::No);
    write_two_coloured(c, {Colour::LightCyan, Colour::White}, {" Press ", "ESC", " to exit switcher  "}, LineEnd::Yes);
    c.place_cursor(23, 3);
    write_lettered(c, "        Press (H)elp         ", {Colour::LightCyan, Colour::White});
    if (p.state.copy_reminder) {
        c.set_colours(Colour::LightBlue);
        write_at(c, 23, 3, "Now copy program into ORVEX2 ", LineEnd::Yes);
        p.state.copy_reminder = false;
    }
    draw_switcher_frame(c, BottomBorder::Plain);
    c.set_colours(Colour::Yellow, Colour::Black);
    write_at(c, 23, 39, "Only for programs in ORVEX2 directory");
    c.set_colours(Colour::White);

    auto& records = p.sys.records;
    p.state.file_at_hand = "C2";
    p.state.suite_drive = TRY(read_suite_drive(records, file_number::control));
    records.close(file_number::control);
    TRY(read_folder_number(p));

    run_command_line(p, "CD " + p.state.suite_drive + "\\ORVEX\\ORVEX2");

    p.state.file_at_hand = easy_names.name;
    TRY(open_list(records, easy_names, file_number::names));
    TRY(write_list_entries(c, records, file_number::names));
    p.state.resume = Resume::EasyKey;
    return {};
}

Result<void> on_easy_key(ExtrasProgram& p, Key key) {
    if (key.is('A') || key.is('a')) {
        begin(p, EasyStage::PlaceNumber);
    } else if (key.is('R') || key.is('r')) {
        // Opened before the stage begins because start_program reads from it. An add opens it only
        // once there is a file name to store.
        TRY(open_programs(p));
        begin(p, EasyStage::NumberToRun);
    } else if (key.is('H') || key.is('h')) {
        begin_help(p);
    } else if (key.is(keycode::Esc)) {
        p.state.resume = Resume::Exit;
    } else {
        p.console().beep();
    }
    return {};
}

Result<void> on_easy_stage_key(ExtrasProgram& p, Key key) {
    switch (edit_entry(p.console(), p.state.easy, key)) {
    case EditOutcome::Editing: return {};
    case EditOutcome::Entered: return end_of_stage(p);
    case EditOutcome::Escape: break;
    }
    // Esc in the middle of an entry leaves extras altogether; it does not go back to the list.
    p.state.resume = Resume::Exit;
    return {};
}

}  // namespace orvex::extras
