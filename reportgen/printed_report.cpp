// The printed report: page header, record loop with page breaks, body lines or labels, and the
// totals. The whole run is one step of the loop; it looks at the keyboard only for Esc.

#include "folderstore/folder_layout.h"
#include "platform/dos_numbers.h"
#include "platform/number_format.h"
#include "reportgen/body_line.h"
#include "reportgen/esc_watch.h"
#include "reportgen/label_block.h"
#include "reportgen/output.h"
#include "reportgen/page_header.h"
#include "reportgen/printer_codes.h"
#include "reportgen/record_test.h"
#include "reportgen/startup.h"

namespace orvex::reportgen {

namespace {

constexpr int data_file = folderstore::file_number::data;

// File length / record length, halves to the even neighbour.
Result<std::int64_t> record_count(ReportProgram& p) {
    auto length = p.sys.records.length(data_file);
    if (!length) return std::unexpected(length.error());
    std::int64_t record_length = p.state.layout.record_length;
    if (record_length <= 0) return fail(DosError::BadRecordNumber);
    std::int64_t count = *length / record_length, rest = *length % record_length;
    if (2 * rest > record_length || (2 * rest == record_length && count % 2 == 1)) ++count;
    return count;
}

// The record a loop position reads: its own number, or the sorted order's entry. An entry the
// sorted order lacks is 0, which the read refuses as a bad record number.
std::int64_t record_to_read(const ReportDesign& design, std::int64_t r, std::int64_t sorted_position) {
    if (design.sorted_order_flag != 1) return r;
    if (sorted_position < 0 || sorted_position >= static_cast<std::int64_t>(design.sorted_order.size())) return 0;
    return design.sorted_order[sorted_position];
}

Result<void> empty_lines(Printer& printer, int count) {
    for (int i = 0; i < count; ++i)
        if (auto r = printer.print("", LineEnd::Yes); !r) return r;
    return {};
}

Result<void> print_totals(ReportProgram& p, const FieldKinds& kinds, const ColumnTotals& totals,
                          std::int64_t printed_count) {
    Printer& printer = p.sys.printer;
    const ReportDesign& design = p.state.design;
    if (auto r = printer.print("Number totaled = " + format_number(printed_count), LineEnd::Yes); !r) return r;
    if (auto r = printer.print("", LineEnd::Yes); !r) return r;
    // Every money and number pick has its total, a field picked twice and picks beyond the
    // folder's number of fields included.
    for (int k = 1; k <= 21; ++k) {
        int f = design.picks[k];
        if (f < 1 || f > 21 || p.state.layout.widths[f] <= 0) continue;
        if (!is_numeric(kinds[f])) continue;
        std::string line = p.state.header_names[f].substr(0, 12) + std::string(7, ' ') +
                           format_units(total_picture(kinds[f]), totals.units[k]);
        if (auto r = printer.print(line, LineEnd::Yes); !r) return r;
    }
    return {};
}

}  // namespace

Result<void> run_printed_report(ReportProgram& p) {
    Console& console = p.console();
    Printer& printer = p.sys.printer;
    ReportState& state = p.state;
    const ReportDesign& design = state.design;
    const bool labels = design.labels_ready_flag == 1;

    console.set_colours(15, 1, 1);
    for (int row = 16; row <= 25; ++row) {
        console.place_cursor(row, 1);
        console.write_blanks(80);
    }

    // A report begins at page 1 with zero totals, also when it is started again after a
    // printer error.
    state.page_number = 1;
    ColumnTotals totals;
    printer.set_line_width(80);

    if (auto r = labels ? load_header_names(p) : print_page_header(p); !r) return r;
    FieldKinds kinds = kinds_from_header_names(state.header_names);

    auto count = record_count(p);
    if (!count) return std::unexpected(count.error());

    EscWatch esc;
    std::string line;
    std::int64_t lines_on_page = 0, printed_count = 0, sorted_position = 1;
    for (std::int64_t r = 2; r <= *count; ++r, ++sorted_position) {
        if (labels) lines_on_page = 0;
        int page_break = design.two_line_flag == 2 && lines_on_page == 27 ? 4 : lines_on_page == 56 ? 3 : 0;
        if (page_break) {
            if (auto e = empty_lines(printer, page_break); !e) return e;
            lines_on_page = 0;
            ++state.page_number;
            if (auto e = print_page_header(p); !e) return e;
            kinds = kinds_from_header_names(state.header_names);
        }

        if (auto e = p.sys.records.read(data_file, record_to_read(design, r, sorted_position)); !e) return e;
        if (esc.esc_pressed(console)) {
            start_over(p);
            return {};
        }
        auto record = current_record_fields(p.sys.records);
        if (!record) return std::unexpected(record.error());
        if (folderstore::is_deleted_record(record->text[folderstore::date_field])) continue;
        if (state.selection.mode == 2) {
            auto passes = record_passes(state.selection, kinds, *record);
            if (!passes) return std::unexpected(passes.error());
            if (!*passes) continue;
        }

        if (labels) {
            if (auto e = print_label_block(printer, design, *record); !e) return e;
        } else {
            line.clear();
            if (auto e = append_body_line(line, design, kinds, *record, totals); !e) return e;
            if (auto e = printer.print(line, LineEnd::Yes); !e) return e;
        }
        ++lines_on_page;
        ++printed_count;
    }

    if (auto e = printer.print("", LineEnd::Yes); !e) return e;
    if (!labels)
        if (auto e = print_totals(p, kinds, totals, printed_count); !e) return e;
    if (design.print_type == 2) {
        printer.set_line_width(80);
        if (auto e = printer.print(printer_codes::condensed_off, LineEnd::Yes); !e) return e;
    }
    // The job is written out here, so a destination that fails only now still reaches the
    // error handler instead of being lost at the start over.
    if (auto e = printer.end_job(); !e) return e;

    console.set_colours(15, 1);
    console.clear_screen();
    start_over(p);
    return {};
}

}  // namespace orvex::reportgen
