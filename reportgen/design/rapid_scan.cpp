// Rapid-Scan: the start number, then one record per key in stored order (deleted records
// included), fields 1-8 by their names. Each key reads one record, so a folder of any size
// answers at once.

#include "reportgen/design/rapid_scan.h"

#include <algorithm>

#include "folderstore/folder_layout.h"
#include "platform/text/cp437.h"
#include "platform/console/drawing.h"
#include "platform/numbers/dos_numbers.h"
#include "platform/numbers/number_format.h"
#include "reportgen/key_input.h"
#include "reportgen/design/design.h"
#include "reportgen/output/printed_values.h"
#include "reportgen/screen_writes.h"

namespace orvex::reportgen {

namespace {

constexpr int data_file = folderstore::file_number::data;
constexpr int fields_shown = 8;
constexpr int first_field_row = 18;
constexpr int value_column = 14;

// The start number typed, as a record number counted from 1 for the first data record. A
// number beyond the file starts at the last data record; 0 (or no number) at the first. A
// folder without data records has no last one: its header record (record 0 counted so) is
// never shown as one, the scan goes straight to its end. A negative number stays negative.
std::int64_t start_number(std::string_view text, float record_count) {
    const double n = number_from_text(text);
    std::int64_t start = round_half_even(std::clamp(n, -1e15, 1e15));
    if (start == 0) start = 1;
    if (start > record_count) start = std::max<std::int64_t>(round_half_even(record_count - 1.0f), 1);
    return start;
}

void end_scan(ReportProgram& p) {
    Console& c = p.console();
    // The stage's rows 16-25 come back: the work sheet, and the label preview of Mail Format.
    draw_sheet_header(p);
    draw_sheet_lines(p);
    if (p.state.design.report_format == ReportFormat::Mail) show_label_preview(p);
    // The cursor by the stage, after the redraw: the label preview hides it as it draws, and
    // a pick entry of Mail Format must not go on without one.
    c.place_cursor(std::nullopt, std::nullopt, is_menu_stage(p.state.input_stage) ? CursorShown::No : CursorShown::Yes);
    take_next_key(p);
}

// One field's value at its place: money and number fields by their pictures from the stored
// double, as the printed report writes them, text as stored. The kind comes from the folder's
// own field name, so a name that Condensed Print shortened still shows the value. A text, or a
// value written whole after "%" (a damaged field can hold a double of 300 digits), wider than
// the rest of its row is cut there: a wrap would write over the next row and, on row 25,
// scroll the scan away.
Result<void> show_field(ReportProgram& p, int field, int row) {
    constexpr size_t room = Screen::columns - value_column + 1;
    Console& c = p.console();
    c.place_cursor(row, value_column);
    if (field > p.state.layout.number_of_fields) return {};
    std::string_view text = TRY(p.sys.records.field(data_file, field));
    const FieldKind kind = folderstore::field_kind(p.state.layout.field_names[field]);
    std::string value;
    if (is_numeric(kind)) {
        append_value(value, kind, TRY(decode_double(text)));
    } else {
        value = text;
    }
    value.resize(std::min(value.size(), room));
    std::size_t& before = p.state.scan.value_length[static_cast<size_t>(field - 1)];
    const std::size_t length = value.size();
    if (before > length) value.append(before - length, ' ');
    before = length;
    c.write(value);
    return {};
}

Result<void> show_record_or_end(ReportProgram& p) {
    Console& c = p.console();
    RapidScan& scan = p.state.scan;
    if (scan.current_record > scan.record_count) {
        for (int i = 0; i < 3; ++i) c.beep();
        foreground(c, blinking(Colour::LightCyan));
        write_at(c, 16, 57, "**** End of Records ****");
        p.state.resume = Resume::RapidScanEnd;
        return {};
    }
    // A record number of 0 or less (a negative start) is refused here as a bad record number.
    TRY(p.sys.records.read(data_file, scan.current_record));
    foreground(c, Colour::LightCyan);
    c.place_cursor(16, 9);
    c.write_number(static_cast<double>(scan.current_record - 1));
    for (int k = 1; k <= fields_shown; ++k) TRY(show_field(p, k, first_field_row + k - 1));
    p.state.resume = Resume::RapidScanRecord;
    return {};
}

Result<void> begin_scan(ReportProgram& p) {
    Console& c = p.console();
    RapidScan& scan = p.state.scan;
    c.write("", LineEnd::Yes);  // the line end of the typed start number
    colours(c, Colour::Red, Colour::Black);
    const std::int64_t length = TRY(p.sys.records.length(data_file));
    const int record_length = std::max(p.state.layout.record_length, 1);
    scan.record_count = static_cast<float>(length) / static_cast<float>(record_length);
    const std::int64_t start = start_number(scan.start_text.text(), scan.record_count);

    for (int row = 16; row <= Screen::rows; ++row) {
        c.place_cursor(row, 1, CursorShown::No);
        c.write_blanks(Screen::columns);
    }
    scan.current_record = start + 1;  // record 1 is the header record

    foreground(c, Colour::White);
    for (int k = 1; k <= fields_shown; ++k) {
        const int row = first_field_row + k - 1;
        write_at(c, row, 1, trim_trailing_blanks(p.state.working_names[k]), row <= 22 ? LineEnd::Yes : LineEnd::No);
    }
    write_at(c, 16, 18, "Total # =");
    foreground(c, Colour::LightCyan);
    c.write_number(static_cast<double>(scan.record_count - 1.0f), LineEnd::Yes);
    foreground(c, Colour::Red);
    write_at(c, 16, 35, "Rapid-Scan");
    foreground(c, Colour::LightCyan);
    write_at(c, 16, 64, "Press ESC to stop");
    foreground(c, Colour::DarkGrey);
    write_at(c, 17, 1, repeat(glyph::UpperHalfBlock, Screen::columns));
    foreground(c, Colour::White);
    write_at(c, 16, 1, "Record # ");
    return show_record_or_end(p);
}

}  // namespace

void start_rapid_scan(ReportProgram& p) {
    Console& c = p.console();
    colours(c, Colour::White, Colour::Blue);
    // The number is typed at a cursor that shows, from a menu stage too, where it is hidden.
    c.place_cursor(16, 30, CursorShown::Yes);
    c.write("Enter # to start scan  ");
    p.state.scan = RapidScan{};
    p.state.resume = Resume::RapidScanStart;
}

Result<void> on_rapid_scan_start_key(ReportProgram& p, Key key) {
    if (p.state.scan.start_text.take(p.console(), key) == LineEntry::Outcome::Editing) return {};
    return begin_scan(p);
}

Result<void> on_rapid_scan_record_key(ReportProgram& p, Key key) {
    if (key.is(keycode::Esc)) {
        end_scan(p);
        return {};
    }
    ++p.state.scan.current_record;
    return show_record_or_end(p);
}

Result<void> on_rapid_scan_end_key(ReportProgram& p, Key) {
    Console& c = p.console();
    foreground(c, Colour::LightCyan);
    blanks_at(c, 16, 57, 24);
    end_scan(p);
    return {};
}

}  // namespace orvex::reportgen
