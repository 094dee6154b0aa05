// Start, the two opening questions and the heading screen.

#include "reportgen/startup.h"

#include "folderstore/folder_layout.h"
#include "folderstore/sorted_order.h"
#include "reportgen/key_input.h"
#include "reportgen/screen_writes.h"

namespace orvex::reportgen {
namespace {

// A folder that cannot be loaded fails the same way at every start, so starting over would
// never end: name the problem and end at the next key.
void show_load_failure(ReportProgram& p, const folderstore::LoadError& error) {
    Console& c = p.console();
    c.set_colours(Colour::White, Colour::Blue, Colour::Blue);
    c.clear_screen();
    c.place_cursor(25, 1, CursorShown::No);
    colours(c, Colour::Yellow, Colour::Blue);
    // Cut to one screen width so that a long message stays on row 25, the bottom row, and does not
    // run past its end.
    c.write(std::string_view(error.message).substr(0, Screen::columns));
    p.state.resume = Resume::StartupFailed;
    // Kept outside `state`, so that no later reset of the state can lose it.
    p.exit_status = 1;
}

void draw_first_question(Console& c) {
    c.set_colours(Colour::White, Colour::Blue, Colour::Blue);
    c.clear_screen();
    c.place_cursor(std::nullopt, std::nullopt, CursorShown::No);
    // The frame and its shadow are drawn from the same measures. The text between them begins at
    // column 23, inside the left side at 21, and its 35 characters end at column 57.
    const ShadowedBox box{.top = 12, .left = 21, .inner_width = 38};
    draw_box(c, box);
    colours(c, Colour::White, Colour::Black);
    write_at(c, 13, 23, " Print Records, Yes or No ( Y - N )", LineEnd::Yes);
    draw_box_shadow(c, box);
}

void draw_order_question(Console& c) {
    colours(c, Colour::White, Colour::Black);
    c.place_cursor(13, 24);
    // Written over the first question in the same box, with no clearing. The 34 characters from
    // column 24 end at 57, just where the old text ended, and the one cell left over, column 23,
    // held a blank.
    write_two_coloured(
        c, {Colour::White, Colour::LightCyan}, {" Print ", "A", "s is, or ", "P", "resorted Records"}, LineEnd::Yes);
    c.beep();
}

void show_heading_screen(ReportProgram& p) {
    Console& c = p.console();
    c.clear_screen();
    c.set_colours(Colour::Yellow, Colour::Blue, Colour::Blue);
    c.clear_screen();

    draw_heading_box(c);
    colours(c, Colour::White, Colour::Blue);
    write_at(c, 17, 22, "All text will be automatically centered", LineEnd::Yes);
    colours(c, Colour::LightCyan, Colour::Blue);
    c.place_cursor(25, 1);
    write_lettered(c, "Press (ENTER) for NO heading", {Colour::LightCyan, Colour::White});

    // The 65 characters from column 8 end at 72, the last column inside the box, which has its
    // left side at 6 and is 66 wide within.
    begin_entry(p, InputStage::Heading, 13, 8, 65);
}

}  // namespace

void draw_heading_box(Console& c) {
    draw_shadowed_box(c, {.top = 12, .left = 6, .inner_width = 66});
    colours(c, Colour::LightCyan, Colour::Blue);
    write_at(c, 10, 29, " Write name for heading", LineEnd::Yes);
}

void take_loaded_folder(ReportState& s, folderstore::FolderLayout layout) {
    // The layout is moved in first, so the loop must read `s.layout`; the parameter no longer
    // holds the names and widths.
    s.layout = std::move(layout);
    for (int k : field_numbers()) {
        s.working_names[k] = s.layout.field_names[k];
        s.working_widths[k] = static_cast<float>(s.layout.widths[k]);
    }
    // The date area's width is a fixed constant and not one of the layout's widths. Its name is
    // not set here: the criteria dialogue stores it when the date is chosen.
    s.working_widths[folderstore::date_field] = folderstore::date_field_width;
}

Result<void> start(ReportProgram& p) {
    p.sys.close_all();
    // Everything in `state` returns to its defaults, with `resume` at Start. Each way out below
    // must therefore set another resume point, or the next step would load the folder again.
    p.state = ReportState{};
    auto layout = folderstore::load_current_folder(p.sys.records);
    if (!layout) {
        show_load_failure(p, layout.error());
        // Reported as success because the failure is already on the screen; returning the error
        // would send it to the program's error handler as well.
        return {};
    }
    take_loaded_folder(p.state, std::move(*layout));
    draw_first_question(p.console());
    p.state.resume = Resume::FirstQuestion;
    return {};
}

// Only prepares the new start: the folder is loaded and the first question drawn when the next
// step runs `start`. `alarm_unreadable` lies outside `state` and keeps its value, so the alarm
// stays off after a start over.
void start_over(ReportProgram& p) {
    p.sys.close_all();
    p.state = ReportState{};
    // The report in progress is not part of `state`, so the reset above does not end it.
    p.screen_run.reset();
    p.state.resume = Resume::Start;
}

// Esc and N both end the program, but only N clears the screen. Any other key counts as yes.
Result<void> on_first_question_key(ReportProgram& p, Key key) {
    if (key.is(keycode::Esc)) {
        p.state.resume = Resume::End;
        return {};
    }
    if (key.is('N') || key.is('n')) {
        p.console().clear_screen();
        p.state.resume = Resume::End;
        return {};
    }
    draw_order_question(p.console());
    p.state.resume = Resume::OrderQuestion;
    return {};
}

Result<void> on_order_question_key(ReportProgram& p, Key key) {
    ReportDesign& d = p.state.design;
    if (key.is('P') || key.is('p')) {
        d.sorted_order_flag = SortedOrderFlag::Sorted;
        const int folder = p.state.layout.folder_number;
        // A failed read leaves the function here with the file's name noted, before the heading
        // screen is drawn. The folder number and record count come from the layout that `start`
        // loaded.
        d.sorted_order = TRY_MAP(folderstore::load_sorted_order(p.sys.records, folder, p.state.layout.record_count),
                                 noting(p, folderstore::sorted_order_file_name(folder)));
    } else if (key.is('A') || key.is('a')) {
        d.sorted_order_flag = SortedOrderFlag::Stored;
    } else {
        p.console().beep();
        // The resume point is still OrderQuestion, so the question stays and waits for another
        // key.
        return {};
    }
    show_heading_screen(p);
    return {};
}

Result<void> on_startup_failed_key(ReportProgram& p, Key) {
    // Whatever the key, the program ends, with the exit status 1 that `show_load_failure` set.
    p.state.resume = Resume::End;
    return {};
}

}  // namespace orvex::reportgen
