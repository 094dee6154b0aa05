// The work sheet's line of names and X's, and the check that the picks still fit on the two
// print lines of a Business Format report.

#include "reportgen/design/design.h"
#include "reportgen/screen_writes.h"
#include "reportgen/selection/selection.h"
#include "reportgen/startup.h"

namespace orvex::reportgen {
namespace {

constexpr int line_one_nears_end = 78;
constexpr int two_print_lines = 81;
constexpr int no_room_total = 155;

// The sheet's names and X's go on across rows as the print line does, but never onto the
// bottom row: a write past row 24 would scroll the whole layout screen away.
void write_on_sheet(Console& c, int row, std::string text) {
    const size_t room = static_cast<size_t>((24 - row) * Screen::columns + Screen::columns - 1);
    if (text.size() > room) text.resize(room);
    write_at(c, row, 2, text);
}

size_t blanks_after(const ReportState& s, int pick) {
    return static_cast<size_t>(std::max(whole(s.design.sheet_spacing[pick]), 0));
}

}  // namespace

std::string sheet_name_line(const ReportState& s) {
    std::string line;
    for (int i : pick_numbers()) {
        int field = s.design.picks[i];
        if (field < 0 || field > last_field) continue;
        line += s.working_names[field];
        line.append(blanks_after(s, i), ' ');
    }
    return line;
}

Result<void> check_sheet_line(ReportProgram& p) {
    ReportState& s = p.state;
    WorkSheetLine& sheet = s.sheet;
    Console& c = p.console();
    const int length = static_cast<int>(sheet_name_line(s).size());
    if (length >= two_print_lines) s.design.two_line_flag = TwoLineFlag::TwoLines;

    const int name_length = static_cast<int>(s.working_names[s.design.picks[s.current_pick]].size());
    if (sheet.wrapped == 1) sheet.last_name_length = name_length;
    // The name line already holds this pick's name, so the first test counts it twice.
    if (sheet.wrapped == 0 && length + name_length >= line_one_nears_end) {
        sheet.running_total = name_length + line_one_nears_end;
        sheet.wrapped = 1;
    }
    if (sheet.wrapped == 1) sheet.running_total += sheet.last_name_length;

    if (sheet.running_total >= no_room_total) {
        c.beep();
        c.place_cursor(16, 36, CursorShown::No);
        colours(c, blinking(Colour::White), Colour::Blue);
        c.write("NO ROOM");
        colours(c, Colour::Red, Colour::White);
        write_at(c, 17, 33, "Continue (Y/N)", LineEnd::Yes);
        s.resume = Resume::NoRoomAnswer;
        return {};
    }
    draw_sheet_lines(p);
    return next_pick(p);
}

Result<void> on_no_room_key(ReportProgram& p, Key key) {
    if (key.is('Y') || key.is('y')) return start_selection(p);
    start_over(p);
    return {};
}

void draw_sheet_lines(ReportProgram& p) {
    const ReportState& s = p.state;
    Console& c = p.console();
    std::string names, xs;
    for (int i : pick_numbers()) {
        int field = s.design.picks[i];
        if (field < 0 || field > last_field || s.working_names[field].empty()) break;
        names += s.working_names[field];
        names.append(blanks_after(s, i), ' ');
    }
    for (int i : pick_numbers()) {
        int field = s.design.picks[i];
        if (field < 0 || field > last_field || s.working_widths[field] == 0.0f) break;
        xs.append(static_cast<size_t>(std::max(whole(s.working_widths[field]), 0)), 'X');
        xs.append(blanks_after(s, i), ' ');
    }
    colours(c, Colour::Black, Colour::White);
    write_on_sheet(c, 21, names);
    write_on_sheet(c, 23, xs);
    colours(c, Colour::White, Colour::Black);
    write_at(c, 11, 48, "  ", LineEnd::Yes);
    write_at(c, 13, 74, "  ", LineEnd::Yes);
}

}  // namespace orvex::reportgen
