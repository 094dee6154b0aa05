// The start prompt, the exit and the return after a started program.

#include "extras/extra_tools_screen.h"
#include "extras/extras_steps.h"
#include "platform/console/drawing.h"

namespace orvex::extras {

void show_start_prompt(ExtrasProgram& p) {
    Console& c = p.console();
    c.set_colours(Colour::White, Colour::Black, Colour::Blue);
    p.state.copy_reminder = false;
    c.beep();
    // Over the screen extras was started on: nothing is cleared.
    c.place_cursor(22, 3);
    write_lettered(c, "    (E)asy or (A)dvanced", {Colour::White, Colour::Yellow});
    p.state.resume = Resume::StartKey;
}

// Any other key leaves the resume point as it was, so the prompt goes on waiting.
void on_start_key(ExtrasProgram& p, Key key) {
    if (key.is('E') || key.is('e')) {
        p.state.mode = SwitcherMode::Easy;
        p.state.resume = Resume::EasyScreen;
    } else if (key.is('A') || key.is('a')) {
        p.state.mode = SwitcherMode::Advanced;
        p.state.resume = Resume::AdvancedScreen;
    } else if (key.is(keycode::Esc)) {
        p.state.resume = Resume::Exit;
    } else {
        p.console().beep();
    }
}

Result<void> exit_extras(ExtrasProgram& p) {
    Console& c = p.console();
    c.set_colours(Colour::White);
    c.place_cursor(20, 30, CursorShown::No);
    // Must run before the state is reset, because suite_drive is part of it. A drive of "C:" gives
    // "CD C:\ORVEX"; with none the command is "CD \ORVEX".
    run_command_line(p, "CD " + p.state.suite_drive + "\\ORVEX");
    c.set_colours(Colour::White);
    c.place_cursor(20, 30, CursorShown::No);
    p.state = ExtrasState{};
    p.sys.close_all();
    // Set after the reset, which would otherwise overwrite the resume point.
    p.state.resume = Resume::End;
    return {};
}

// Redraws the screen behind the switcher and goes back to the switcher the program was started
// from. Any return mode but Advanced leads to the easy one.
Result<void> return_after_program(ExtrasProgram& p) {
    // Copied out first, since the state is replaced before the mode is used.
    const ReturnMode came_from = p.state.return_mode;
    p.sys.close_all();
    Console& c = p.console();
    c.set_colours(Colour::White, Colour::Blue, Colour::Blue);
    draw_extra_tools_screen(c, load_folder_info(p.sys.records));
    // Closes what load_folder_info may have left open, so the switcher's screen can use its file
    // numbers afresh.
    p.sys.close_all();
    p.state = ExtrasState{};
    if (came_from == ReturnMode::Advanced) {
        p.state.mode = SwitcherMode::Advanced;
        p.state.resume = Resume::AdvancedScreen;
    } else {
        p.state.mode = SwitcherMode::Easy;
        p.state.resume = Resume::EasyScreen;
    }
    return {};
}

}  // namespace orvex::extras
