// The screen report: the printed report's records and body lines (or label blocks) written to
// the screen under a column line, with a pause after every screenful, the end line and a
// totals screen. It runs on the record cursor until a pause and waits there for its key, so a
// folder of any size answers a key at once.

#include <string>
#include <vector>

#include "platform/console/drawing.h"
#include "platform/numbers/number_format.h"
#include "reportgen/output/body_line.h"
#include "reportgen/output/label_block.h"
#include "reportgen/output/output.h"
#include "reportgen/records/record_cursor.h"
#include "reportgen/screen_writes.h"
#include "reportgen/startup.h"
#include "reportgen/output/totals.h"

namespace orvex::reportgen {

struct ScreenRun {
    RecordCursor cursor;
    FieldKinds kinds;
    BodyLine body_line;
    ColumnTotals totals;
    std::int64_t lines_on_screen = 0;
    std::int64_t printed_count = 0;
    int labels_on_screen = 0;
    std::string line;
    std::vector<BodyLine::Part> parts;
};

namespace {

constexpr int lines_per_screen = 21;
constexpr int two_line_records_per_screen = 9;

bool labels(const ReportProgram& p) { return p.state.design.labels_ready_flag == LabelsReadyFlag::Yes; }

// The working names of the picks at their full width, each followed by its print spacing:
// with Condensed Print these are the shortened names, and name 21 is the date as the design
// last named it.
void write_column_line(ReportProgram& p, ScreenRun& run) {
    Console& c = p.console();
    const ReportDesign& design = p.state.design;
    foreground(c, Colour::Yellow);
    for (int k : pick_numbers()) {
        const int f = design.picks[k];
        if (!is_field_number(f) || p.state.working_names[f].empty()) break;
        c.write(p.state.working_names[f]);
        c.write_blanks(std::max(design.print_spacing[k], 0));
    }
    if (design.print_type == PrintType::Condensed) {
        write_two_coloured(c, {blinking(Colour::White), Colour::Yellow}, {"Condensed is on"});
        foreground(c, Colour::Yellow);
    }
    c.write("", LineEnd::Yes);
    run.lines_on_screen = 0;
}

// The pause before the next record, when one is due: after four 4-line labels, five 3-line
// labels, nine two-line records or 21 records (the column line written again first).
bool pause_due(ReportProgram& p, ScreenRun& run) {
    const ReportDesign& design = p.state.design;
    if (design.label_lines == LabelLines::Four && run.labels_on_screen == 4) {
        run.labels_on_screen = 0;
    } else if (labels(p) && run.labels_on_screen == 5) {
        run.labels_on_screen = 0;
    } else if ((design.two_line_flag == TwoLineFlag::TwoLines && run.lines_on_screen == two_line_records_per_screen) ||
               run.lines_on_screen == lines_per_screen) {
        write_column_line(p, run);
    } else {
        return false;
    }
    run.lines_on_screen = 0;
    return true;
}

Result<void> write_body_line(ReportProgram& p, ScreenRun& run) {
    Console& c = p.console();
    run.line.clear();
    if (p.state.selection.mode == SelectionMode::All) {
        TRY(run.body_line.append(run.line, run.cursor.record(), run.totals));
        c.write(run.line, LineEnd::Yes);
        return {};
    }
    // Selected records: each field in 15, the blanks after it in 14.
    TRY(run.body_line.append_parts(run.line, run.cursor.record(), run.totals, run.parts));
    const std::string_view line = run.line;
    size_t at = 0;
    for (const BodyLine::Part& part : run.parts) {
        foreground(c, Colour::White);
        c.write(line.substr(at, part.field_end - at));
        foreground(c, Colour::Yellow);
        c.write(line.substr(part.field_end, part.blanks_end - part.field_end));
        at = part.blanks_end;
    }
    c.write("", LineEnd::Yes);
    return {};
}

void write_label_block(ReportProgram& p, ScreenRun& run) {
    Console& c = p.console();
    for (const std::string& text : label_lines(p.state.design, run.cursor.record())) c.write(text, LineEnd::Yes);
    c.write("", LineEnd::Yes);
}

void show_end_of_records(ReportProgram& p) {
    Console& c = p.console();
    c.write("", LineEnd::Yes);
    foreground(c, Colour::LightCyan);
    c.write(" *** End of Records ***");
    foreground(c, Colour::White);
    write_at(c, 25, 29, "Press ENTER for totals");
    p.state.resume = Resume::EndOfRecords;
}

// The records from where the cursor stands to the next pause or the end.
Result<void> write_records(ReportProgram& p) {
    ScreenRun& run = *p.screen_run;
    Console& c = p.console();
    while (run.cursor.more()) {
        if (pause_due(p, run)) {
            p.state.resume = Resume::ScreenReportPause;
            return {};
        }
        if (p.state.selection.mode == SelectionMode::All) foreground(c, Colour::White);
        const auto next = TRY(run.cursor.next());
        if (next == RecordCursor::Next::Stop) {
            // A termination signal while records are searched for: the program ends as it
            // would at the next pause.
            p.state.resume = Resume::End;
            return {};
        }
        if (next == RecordCursor::Next::End) break;
        if (labels(p)) {
            ++run.labels_on_screen;
            write_label_block(p, run);
        } else {
            TRY(write_body_line(p, run));
        }
        ++run.lines_on_screen;
        ++run.printed_count;
    }
    show_end_of_records(p);
    return {};
}

}  // namespace

Result<void> run_screen_report(ReportProgram& p) {
    Console& c = p.console();
    p.screen_run.reset();
    c.clear_screen();
    c.set_colours(Colour::White, Colour::Blue, Colour::Blue);
    c.clear_screen();
    TRY(load_header_names(p.sys.records, p.state.header_names));
    const FieldKinds kinds = kinds_from_header_names(p.state.header_names);
    // The screen shows money and number values as the printed report does, by the kinds of the
    // header names, also where Condensed Print has shortened a working name past its "$" or "#".
    RecordCursor cursor = TRY(RecordCursor::open(p, kinds, RecordCursor::WatchEsc::No));
    p.screen_run = std::make_shared<ScreenRun>(
        ScreenRun{std::move(cursor), kinds, BodyLine(p.state.design, kinds), {}, 0, 0, 0, {}, {}});
    if (!labels(p)) write_column_line(p, *p.screen_run);
    return write_records(p);
}

Result<void> on_screen_pause_key(ReportProgram& p, Key key) {
    if (key.is(keycode::Esc)) {
        start_over(p);
        return {};
    }
    return write_records(p);
}

Result<void> on_end_of_records_key(ReportProgram& p, Key) {
    ScreenRun& run = *p.screen_run;
    Console& c = p.console();
    c.set_colours(Colour::White, Colour::Blue);
    c.clear_screen();
    c.write("Number totaled = " + format_number(run.printed_count), LineEnd::Yes);
    int totals_row = 3;
    for (int k : pick_numbers()) {
        if (!has_totals_place(p.state, k)) continue;
        const int f = p.state.design.picks[k];
        if (is_numeric(run.kinds[f])) {
            foreground(c, Colour::Yellow);
            write_at(c, totals_row, 1, trim_trailing_blanks(p.state.header_names[f]));
            colours(c, Colour::White, Colour::Blue);
            write_at(c, totals_row, 14, total_text(run.kinds[f], run.totals, k), LineEnd::Yes);
        }
        ++totals_row;  // a text pick leaves its row empty
    }
    c.write("", LineEnd::Yes);
    c.write("", LineEnd::Yes);
    c.beep();
    foreground(c, Colour::LightCyan);
    c.write("  *** Grand totals ***   ");
    foreground(c, Colour::White);
    write_at(c, 25, 28, " Press ENTER to continue ");
    p.state.resume = Resume::TotalsScreen;
    return {};
}

Result<void> on_totals_key(ReportProgram& p, Key) {
    start_over(p);
    return {};
}

}  // namespace orvex::reportgen
