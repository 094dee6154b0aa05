// The printed report: page header, record loop with page breaks, body lines or labels, and the
// totals. The whole run is one step of the loop; it looks at the keyboard only for Esc.

#include "folderstore/folder_layout.h"
#include "platform/numbers/dos_numbers.h"
#include "platform/numbers/number_format.h"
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
    if (record_length <= 0) return fail(DosError::BadRecordNumber);  // never from a loaded folder
    std::int64_t count = *length / record_length, rest = *length % record_length;
    if (2 * rest > record_length || (2 * rest == record_length && count % 2 == 1)) ++count;
    return count;
}

// The record a loop position reads: its own number, or the sorted order's entry. An entry the
// sorted order lacks is 0, which the read refuses as a bad record number.
std::int64_t record_to_read(const ReportDesign& design, std::int64_t r, std::int64_t sorted_position) {
    if (design.sorted_order_flag != SortedOrderFlag::Sorted) return r;
    if (sorted_position < 0 || sorted_position >= static_cast<std::int64_t>(design.sorted_order.size())) return 0;
    return design.sorted_order[sorted_position];
}

Result<void> empty_lines(ReportPrinter& printer, int count) {
    for (int i = 0; i < count; ++i)
        if (auto r = printer.print("", LineEnd::Yes); !r) return r;
    return {};
}

Result<void> print_totals(ReportProgram& p, ReportPrinter& printer, const FieldKinds& kinds,
                          const ColumnTotals& totals, std::int64_t printed_count) {
    const ReportDesign& design = p.state.design;
    if (auto r = printer.print("Number totaled = " + format_number(printed_count), LineEnd::Yes); !r) return r;
    if (auto r = printer.print("", LineEnd::Yes); !r) return r;
    // Every money and number pick has its total, a field picked twice and picks beyond the
    // folder's number of fields included.
    for (int k : pick_numbers()) {
        int f = design.picks[k];
        if (!is_field_number(f) || p.state.layout.widths[f] <= 0) continue;
        if (!is_numeric(kinds[f])) continue;
        std::string line = p.state.header_names[f].substr(0, 12) + std::string(7, ' ') +
                           format_units(total_picture(kinds[f]), totals.units[k]);
        if (auto r = printer.print(line, LineEnd::Yes); !r) return r;
    }
    return {};
}

// The fields a record loop looks at: the picks, the criteria and the date area.
FieldSet fields_read(const ReportState& state) {
    FieldSet wanted = field_bit(folderstore::date_field);
    for (int k : pick_numbers()) wanted |= field_bit(state.design.picks[k]);
    if (state.selection.mode == SelectionMode::Select)
        for (int i : criterion_numbers()) wanted |= field_bit(state.selection.criteria[i].field);
    return wanted;
}

enum class Ending { Complete, Esc };

// The report from its first page header to its totals.
Result<Ending> print_report(ReportProgram& p, ReportPrinter& printer) {
    Console& console = p.console();
    ReportState& state = p.state;
    const ReportDesign& design = state.design;
    const bool labels = design.labels_ready_flag == LabelsReadyFlag::Yes;

    if (auto r = labels ? load_header_names(p) : print_page_header(p, printer); !r)
        return std::unexpected(r.error());
    FieldKinds kinds = kinds_from_header_names(state.header_names);

    auto count = record_count(p);
    if (!count) return std::unexpected(count.error());

    // The field views show the data file's buffer, so they are taken at the first record and
    // then follow every read.
    const FieldSet wanted = fields_read(state);
    RecordFields record;
    bool have_views = false;
    BodyLine body_line(design, kinds);
    EscWatch esc;
    ColumnTotals totals;
    std::int64_t lines_on_page = 0, printed_count = 0, sorted_position = 1;
    for (std::int64_t r = 2; r <= *count; ++r, ++sorted_position) {
        if (labels) lines_on_page = 0;
        int page_break = design.two_line_flag == TwoLineFlag::TwoLines && lines_on_page == 27 ? 4 : lines_on_page == 56 ? 3 : 0;
        if (page_break) {
            if (auto e = empty_lines(printer, page_break); !e) return std::unexpected(e.error());
            lines_on_page = 0;
            ++state.page_number;
            if (auto e = print_page_header(p, printer); !e) return std::unexpected(e.error());
            kinds = kinds_from_header_names(state.header_names);
            body_line = BodyLine(design, kinds);
        }

        if (auto e = p.sys.records.read(data_file, record_to_read(design, r, sorted_position)); !e)
            return std::unexpected(e.error());
        if (esc.esc_pressed(console)) return Ending::Esc;
        if (!have_views) {
            if (auto e = read_current_fields(p.sys.records, wanted, record); !e) return std::unexpected(e.error());
            have_views = true;
        }
        if (folderstore::is_deleted_record(record.text[folderstore::date_field])) continue;
        if (state.selection.mode == SelectionMode::Select) {
            auto passes = record_passes(state.selection, kinds, record);
            if (!passes) return std::unexpected(passes.error());
            if (!*passes) continue;
        }

        if (labels) {
            if (auto e = print_label_block(printer, design, record); !e) return std::unexpected(e.error());
        } else {
            std::string& line = printer.buffer();
            size_t line_start = line.size();
            if (auto e = body_line.append(line, record, totals); !e) {
                line.resize(line_start);  // a line that cannot be made is not printed in part
                return std::unexpected(e.error());
            }
            if (auto e = printer.line_done(); !e) return std::unexpected(e.error());
        }
        ++lines_on_page;
        ++printed_count;
    }

    if (auto e = printer.print(""); !e) return std::unexpected(e.error());
    if (!labels)
        if (auto e = print_totals(p, printer, kinds, totals, printed_count); !e) return std::unexpected(e.error());
    if (design.print_type == PrintType::Condensed) {
        if (auto e = printer.set_line_width(80); !e) return std::unexpected(e.error());
        if (auto e = printer.print(printer_codes::condensed_off); !e) return std::unexpected(e.error());
    }
    return Ending::Complete;
}

}  // namespace

Result<void> run_printed_report(ReportProgram& p) {
    Console& console = p.console();
    console.set_colours(15, 1, 1);
    for (int row = 16; row <= 25; ++row) {
        console.place_cursor(row, 1);
        console.write_blanks(80);
    }

    // A report begins at page 1 with zero totals, also when it is started again after a
    // printer error.
    p.state.page_number = 1;
    ReportPrinter printer(p.sys.printer);
    (void)printer.set_line_width(80);  // nothing is pending yet: this cannot fail
    auto ending = print_report(p, printer);
    // What was printed before an Esc or an error still goes out.
    auto flushed = printer.flush();
    if (!ending) return flushed ? std::unexpected(ending.error()) : flushed;
    if (*ending == Ending::Esc) {
        start_over(p);  // nothing more is printed
        return {};
    }
    if (!flushed) return flushed;
    // The job is written out here, so a destination that fails only now still reaches the
    // error handler instead of being lost at the start over.
    if (auto e = p.sys.printer.end_job(); !e) return e;

    console.set_colours(15, 1);
    console.clear_screen();
    start_over(p);
    return {};
}

}  // namespace orvex::reportgen
