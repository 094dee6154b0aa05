// The advanced switcher: programs on any drive and in any directory, each added with five
// read lines (place, drive, path command, program file, the user's name) and started with
// five command lines.

#include <vector>

#include "extras/extras_steps.h"
#include "extras/line_editor.h"
#include "extras/list_files.h"
#include "platform/console/drawing.h"
#include "extras/switcher_frame.h"

namespace orvex::extras {

namespace {

// Each add step clears what the step before left in the message and note boxes, writes its
// prompt and leaves the cursor where the typing goes.
void begin_add_step(ExtrasProgram& p, AddStep step) {
    Console& c = p.console();
    AdvancedAdd& add = p.state.add;
    add.step = step;
    add.entry = LineEntry{};
    c.set_colours(Colour::White, Colour::Black);
    // Every step's prompt and typing lie in the first 27 columns of both rows.
    blanks_at(c, 22, 3, step == AddStep::Program ? 29 : 27);
    blanks_at(c, 23, 3, 27);
    switch (step) {
    case AddStep::Place: write_at(c, 22, 3, "Enter NUMBER to place: "); break;
    case AddStep::Drive: write_at(c, 23, 3, "Enter DRIVE: "); break;
    case AddStep::Path:
        write_at(c, 22, 3, "Enter PATH from root drive " + add.drive, LineEnd::Yes);
        blanks_at(c, 23, 39, 37);
        write_at(c, 23, 39, " ");
        break;
    case AddStep::Program:
        blanks_at(c, 23, 39, 37);
        write_at(c, 22, 3, "Enter EXE or COM file", LineEnd::Yes);
        c.place_cursor(23, 3);
        break;
    case AddStep::Name:
        write_at(c, 22, 3, "Enter YOUR.. name for file", LineEnd::Yes);
        write_at(c, 23, 3, " ");
        break;
    }
    // The switcher's screen hides the cursor; typing needs it.
    c.place_cursor(std::nullopt, std::nullopt, CursorShown::Yes);
    p.state.resume = Resume::AdvancedAddKey;
}

void begin_run_prompt(ExtrasProgram& p) {
    Console& c = p.console();
    blanks_at(c, 22, 3, 29);
    blanks_at(c, 23, 3, 29);
    c.place_cursor(22, 3);
    c.set_colours(Colour::White, Colour::Black);
    c.write("Enter NUMBER to run: ");
    c.place_cursor(std::nullopt, std::nullopt, CursorShown::Yes);
    p.state.run_entry = LineEntry{};
    p.state.resume = Resume::AdvancedRunKey;
}

// The three list files of the add, ADVAN, ADVN and ADV in that order, each written in place.
// When one cannot be written, it is as it was, and those written before it are put back, so
// no place ever holds one new entry beside two old ones.
Result<void> write_entries(ExtrasProgram& p) {
    auto& records = p.sys.records;
    const AdvancedAdd& add = p.state.add;
    struct Write {
        const ListFile& list;
        int file_number;
        std::string text;
    };
    const Write writes[] = {
        {advanced_paths, file_number::control, add.drive + add.path},
        {advanced_names, file_number::names, add.entry.text()},
        {advanced_programs, file_number::programs, add.program},
    };
    std::vector<ListRecordBefore> written;
    for (const auto& w : writes) {
        p.state.file_at_hand = w.list.name;
        ListRecordBefore before;
        Result<void> r = open_list(records, w.list, w.file_number);
        if (r) r = write_list_entry(records, w.file_number, add.place, w.text, before);
        if (!r) {
            for (auto it = written.rbegin(); it != written.rend(); ++it) put_back(records, *it);
            return fail(r.error());
        }
        written.push_back(before);
    }
    return {};
}

Result<void> end_of_add_step(ExtrasProgram& p) {
    AdvancedAdd& add = p.state.add;
    Console& c = p.console();
    const std::string& text = add.entry.text();
    switch (add.step) {
    case AddStep::Place:
        c.write("", LineEnd::Yes);
        add.place = list_place(text);
        if (add.place == 0) {
            c.beep();
            begin_add_step(p, AddStep::Place);
        } else {
            begin_add_step(p, AddStep::Drive);
        }
        return {};
    case AddStep::Drive:
        c.write("", LineEnd::Yes);
        if (text.size() >= 2) {
            c.beep();
            begin_add_step(p, AddStep::Drive);
            return {};
        }
        add.drive = text + ":";
        begin_add_step(p, AddStep::Path);
        return {};
    case AddStep::Path:
        c.write("", LineEnd::Yes);
        add.path = text;
        begin_add_step(p, AddStep::Program);
        return {};
    case AddStep::Program:
        add.program = text;  // no line end after this one
        begin_add_step(p, AddStep::Name);
        return {};
    case AddStep::Name: c.write("", LineEnd::Yes); break;
    }
    TRY(write_entries(p));
    p.sys.close_all();
    p.state = ExtrasState{};
    p.state.mode = SwitcherMode::Advanced;
    p.state.resume = Resume::AdvancedScreen;
    return {};
}

Result<void> start_program(ExtrasProgram& p, int place) {
    auto& records = p.sys.records;
    p.state.file_at_hand = advanced_paths.name;
    TRY(open_list(records, advanced_paths, file_number::list_view));
    std::string path = TRY(list_entry(records, file_number::list_view, place));
    const std::string drive_command = path.substr(0, 2);
    path.erase(path.find_last_not_of(' ') + 1);
    const std::string path_command = path.size() > 2 ? path.substr(2) : std::string();

    p.state.file_at_hand = "C2";
    p.state.suite_drive = TRY(read_suite_drive(records, file_number::run_c2));
    records.close(file_number::run_c2);
    records.close(file_number::list_view);

    p.state.file_at_hand = advanced_programs.name;
    TRY(open_list(records, advanced_programs, file_number::programs));
    const std::string program = TRY(list_entry(records, file_number::programs, place));
    records.close(file_number::programs);

    Console& c = p.console();
    write_at(c, 23, 3, "Switching programs.....      ", LineEnd::Yes);
    const std::string& suite_drive = p.state.suite_drive;
    run_program_lines(p, {drive_command, path_command, program, suite_drive, "CD " + suite_drive + "\\ORVEX"});

    p.sys.close_all();
    p.state = ExtrasState{};
    p.state.mode = SwitcherMode::Advanced;
    p.state.return_mode = ReturnMode::Advanced;
    p.state.resume = Resume::ReturnAfterProgram;
    return {};
}

}  // namespace

Result<void> show_advanced_switcher(ExtrasProgram& p) {
    Console& c = p.console();
    auto& records = p.sys.records;
    c.set_colours(Colour::LightCyan, Colour::Black, Colour::Blue);
    TRY(read_folder_number(p));

    c.place_cursor(22, 3, CursorShown::No);
    write_two_coloured(c, {Colour::LightCyan, Colour::White}, {" Press ", "ESC", " to exit switcher  "}, LineEnd::Yes);
    c.set_colours(Colour::Red, Colour::Black);
    write_at(c, 23, 3, "     --**{ADVANCED}**--     ");
    draw_switcher_frame(c, BottomBorder::WithHelp);
    c.set_colours(Colour::White);
    c.place_cursor(20, 30, CursorShown::No);

    c.set_colours(Colour::White, Colour::Black);
    p.state.file_at_hand = advanced_names.name;
    TRY(open_list(records, advanced_names, file_number::list_view));
    TRY(write_list_entries(c, records, file_number::list_view));
    c.set_colours(Colour::Yellow, Colour::Black);
    write_at(c, 23, 39, "   You MUST know paths & directories ");
    records.close(file_number::list_view);
    p.state.mode = SwitcherMode::Advanced;
    p.state.resume = Resume::AdvancedKey;
    return {};
}

void on_advanced_key(ExtrasProgram& p, Key key) {
    if (key.is('R') || key.is('r')) {
        p.state = ExtrasState{};
        begin_run_prompt(p);
    } else if (key.is('H') || key.is('h')) {
        begin_help(p);
    } else if (key.is(keycode::Esc)) {
        p.sys.close_all();
        p.state = ExtrasState{};
        p.state.resume = Resume::Exit;
    } else {
        // "A", and any other key, extended keys included.
        p.state = ExtrasState{};
        begin_add_step(p, AddStep::Place);
    }
}

Result<void> on_advanced_add_key(ExtrasProgram& p, Key key) {
    if (p.state.add.entry.take(p.console(), key) == LineEntry::Outcome::Editing) return {};
    return end_of_add_step(p);
}

Result<void> on_advanced_run_key(ExtrasProgram& p, Key key) {
    Console& c = p.console();
    if (p.state.run_entry.take(c, key) == LineEntry::Outcome::Editing) return {};
    c.write("", LineEnd::Yes);
    const int place = list_place(p.state.run_entry.text());
    if (place == 0) {
        c.beep();
        begin_run_prompt(p);
        return {};
    }
    return start_program(p, place);
}

}  // namespace orvex::extras
