// Field picking: the field number and spacing entries of each pick, the condensed scaling and
// the end of picking. The work sheet line check is in work_sheet.cpp.

#include "platform/text/cp437.h"
#include "platform/numbers/dos_numbers.h"
#include "reportgen/key_input.h"
#include "reportgen/design/design.h"
#include "reportgen/screen_writes.h"
#include "reportgen/selection/selection.h"

namespace orvex::reportgen {
namespace {

constexpr float condensed_scale = 1.6f;  // 132 columns shown in 80

// Only digits reach these entries (two at most), so the value is a small whole number.
int typed_number(const std::string& text) { return static_cast<int>(round_half_even(number_from_text(text))); }

// Draws the complete prompt, for a new pick as well as after a refused number. begin_entry comes
// last, once the marks around its two columns are in place.
void show_pick_prompt(ReportProgram& p) {
    Console& c = p.console();
    c.place_cursor(10, 23);
    c.write_blanks(35);
    write_at(c, 13, 57, " ", LineEnd::Yes);
    c.place_cursor(13, 25);
    draw_stop_line(c);
    colours(c, blinking(Colour::Yellow), Colour::Black);
    // on_field_number_entered puts the double line back here once a number is accepted.
    write_at(c, 2, 3, "#", LineEnd::Yes);  // blinks on the field list's top line
    colours(c, Colour::DarkGrey, Colour::Black);
    write_char_at(c, 9, 42, glyph::UpperHalfBlock, LineEnd::Yes);
    for (int i = 0; i < 2; ++i) {
        c.place_cursor(10, 42);
        c.write_blanks(17);
    }
    c.place_cursor(11, 42);
    c.write_blanks(17);
    colours(c, Colour::Yellow, Colour::Black);
    write_char_at(c, 11, 48, glyph::ArrowUp, LineEnd::Yes);
    draw_field_number_line(c);
    begin_entry(p, InputStage::FieldNumber, 10, 48, 2);
}

// Starts a new pick. The alarm is tested before the pick is counted, so an error there leaves
// pick_count as it was. A refused number goes to show_pick_prompt instead, which neither counts
// the pick again nor repeats the alarm.
Result<void> one_pick(ReportProgram& p) {
    TRY(check_memo_alarm(p));
    ++p.state.design.pick_count;
    show_pick_prompt(p);
    return {};
}

void begin_spacing_entry(ReportProgram& p) { begin_entry(p, InputStage::Spacing, 13, 74, 2); }

// The common end of a pick: Business Format arrives here after the spacing entry, Mail Format
// straight from the field number. Only the values for the screen are scaled; print_spacing, which
// append_body_line uses, stays as typed.
Result<void> scale_and_finish(ReportProgram& p) {
    ReportState& s = p.state;
    ReportDesign& d = s.design;
    Console& c = p.console();
    const int pick = s.current_pick;
    const int field = d.picks[pick];
    if (d.print_type == PrintType::Condensed) {
        // Single precision, as the work sheet has always shown it: a width of 20 gives 12.5,
        // which halves to 12 X's.
        d.sheet_spacing[pick] = d.sheet_spacing[pick] / condensed_scale;
        s.working_widths[field] = s.working_widths[field] / condensed_scale;
        std::string& name = s.working_names[field];
        // A name of 10 characters gives 6.25 and keeps 6, so "Date" with its six blanks keeps two
        // of them. The test below lets the name only be shortened, never lengthened.
        int keep = whole(static_cast<float>(name.size()) / condensed_scale);
        if (keep >= 0 && static_cast<size_t>(keep) < name.size()) name.resize(static_cast<size_t>(keep));
        draw_condensed_mark(c);
        colours(c, Colour::White, Colour::Black);
    }
    // Scaling can take a small spacing below one column: 1 becomes 0.625 and is raised to 1 again,
    // so that names on the sheet stay apart.
    if (d.sheet_spacing[pick] <= 1.0f) d.sheet_spacing[pick] = 1.0f;

    if (d.report_format == ReportFormat::Mail) {
        show_label_preview(p);
        // The last label line holds three fields and the others one each, which makes 6 picks for
        // four lines and 5 for three.
        const int picks_needed = d.label_lines == LabelLines::Four ? 6 : 5;
        if (d.pick_count >= picks_needed) {
            c.place_cursor(10, 30, CursorShown::No);
            colours(c, Colour::Yellow, Colour::Black);
            c.write("Press ENTER to continue", LineEnd::Yes);
            // With the label full no further pick is started; the resume point passes the next key
            // to on_labels_continue_key.
            s.resume = Resume::LabelsContinue;
            return {};
        }
        return next_pick(p);
    }
    return check_sheet_line(p);
}

}  // namespace

void draw_stop_line(Console& c) {
    write_two_coloured(
        c, {Colour::LightCyan, Colour::White}, {"Just ", "ENTER", " on empty line to STOP"}, LineEnd::Yes);
}

void draw_field_number_line(Console& c) {
    c.place_cursor(10, 30);
    write_two_coloured(c, {Colour::White, Colour::Yellow}, {"Enter ", "#", " to print "});
    colours(c, Colour::White, Colour::Black);
    c.write("  ", LineEnd::Yes);
    // The marks stand at columns 47 and 50, around the two columns from 48 where the number is
    // typed.
    write_at(c, 10, 47, std::string{glyph::TriangleRight, ' ', ' ', glyph::TriangleLeft}, LineEnd::Yes);
}

void draw_auto_space_line(Console& c) {
    c.place_cursor(10, 24);
    write_two_coloured(
        c, {Colour::LightCyan, Colour::White}, {"Just press ", "ENTER", " for (", "1", ") auto space"}, LineEnd::Yes);
    colours(c, blinking(Colour::Yellow), Colour::Black);
    // show_pick_prompt blanks this mark again when the next pick begins.
    write_char_at(c, 13, 57, glyph::TriangleRight, LineEnd::Yes);
    foreground(c, Colour::White);
}

Result<void> next_pick(ReportProgram& p) {
    // The test comes before the increment, so current_pick never goes past last_pick here, and a
    // full list leads to selection without an empty entry to end it.
    if (p.state.current_pick >= last_pick) return start_selection(p);
    ++p.state.current_pick;
    return one_pick(p);
}

Result<void> pick_fields(ReportProgram& p) {
    Console& c = p.console();
    // Both counters start at 0 because next_pick and one_pick raise them before use; the first
    // pick is number 1.
    p.state.design.pick_count = 0;
    p.state.current_pick = 0;
    const std::pair<int, int> blanks[] = {{10, 20}, {11, 20}, {12, 27}, {13, 20}};
    for (auto [row, count] : blanks) {
        c.place_cursor(row, 23);
        c.write_blanks(count);
    }
    return next_pick(p);
}

// Stores the number at once and then checks it. An accepted 0 stays in the list as the mark at
// which append_body_line stops.
Result<void> on_field_number_entered(ReportProgram& p) {
    ReportState& s = p.state;
    Console& c = p.console();
    const int pick = s.current_pick;
    const int field = typed_number(s.entry.text);
    s.design.picks[pick] = field;
    // The date is tested before the range, so it is accepted even where its number is above the
    // folder's own field count. Its name and width are set here each time it is picked.
    if (field == folderstore::date_field) {
        s.working_names[field] = "Date      ";
        s.working_widths[field] = folderstore::date_field_width;
    } else if (field > s.layout.number_of_fields || field < 0 || (field == 0 && pick == 1)) {
        s.design.picks[pick] = 0;  // refused: no field is kept for this pick
        c.beep();
        show_pick_prompt(p);
        return {};
    }

    colours(c, Colour::LightGrey, Colour::Black);
    write_char_at(c, 2, 3, glyph::DoubleHorizontal, LineEnd::Yes);
    colours(c, Colour::Black, Colour::Black);
    c.place_cursor(13, 25);
    c.write_blanks(33);
    write_at(c, 11, 48, " ", LineEnd::Yes);

    // Mail Format asks for no spacing, so its pick is finished here.
    if (s.design.report_format == ReportFormat::Mail) return scale_and_finish(p);

    colours(c, Colour::LightCyan, Colour::Black);
    draw_auto_space_line(c);

    if (field == 0) {
        colours(c, Colour::White, Colour::Black);
        return start_selection(p);
    }
    begin_spacing_entry(p);
    return {};
}

Result<void> on_spacing_entered(ReportProgram& p) {
    ReportState& s = p.state;
    Console& c = p.console();
    int spacing = typed_number(s.entry.text);
    // Two digits allow up to 99, so 71 to 99 are refused here. Nothing has been stored yet, and
    // the entry starts again for the same pick.
    if (spacing > 70) {
        c.beep();
        colours(c, Colour::Black, Colour::Yellow);
        write_at(c, 13, 74, "  ", LineEnd::Yes);
        begin_spacing_entry(p);
        return {};
    }
    // A typed 0 counts as the one automatic space that the prompt offers.
    if (spacing <= 0) spacing = 1;
    // The spacing is kept twice: a typed 8 is scaled to 5 for the sheet in condensed print, while
    // the printed line keeps 8.
    s.design.sheet_spacing[s.current_pick] = static_cast<float>(spacing);
    s.design.print_spacing[s.current_pick] = spacing;
    return scale_and_finish(p);
}

// The key is not looked at, so whichever one arrives continues. The flag is set before selection
// starts.
Result<void> on_labels_continue_key(ReportProgram& p, Key) {
    p.state.design.labels_ready_flag = LabelsReadyFlag::Yes;
    return start_selection(p);
}

}  // namespace orvex::reportgen
