// The printed report: the page writer (page header, page breaks, body lines or labels, the
// totals) over the record cursor. The whole run is one step of the loop; it looks at the
// keyboard only for Esc.

#include "folderstore/folder_layout.h"
#include "platform/numbers/dos_numbers.h"
#include "platform/numbers/number_format.h"
#include "reportgen/output/body_line.h"
#include "reportgen/records/esc_watch.h"
#include "reportgen/output/label_block.h"
#include "reportgen/output/output.h"
#include "reportgen/output/page_header.h"
#include "reportgen/output/printer_codes.h"
#include "reportgen/records/record_cursor.h"
#include "reportgen/startup.h"
#include "reportgen/output/totals.h"

namespace orvex::reportgen {

namespace {

Result<void> empty_lines(ReportPrinter& printer, int count) {
    for (int i = 0; i < count; ++i) TRY(printer.print("", LineEnd::Yes));
    return {};
}

// The printed pages of a report: the page header and the page breaks, the body lines or the
// label blocks, and the totals at the end. The record cursor says which records they show.
class PageWriter {
public:
    PageWriter(ReportProgram& p, ReportPrinter& printer)
        : p_(p), printer_(printer), labels_(p.state.design.labels_ready_flag == LabelsReadyFlag::Yes) {}

    // The first page header (labels have none) and the field kinds the header names give.
    Result<void> begin() {
        if (labels_) {
            TRY(load_header_names(p_.sys.records, p_.state.header_names));
        } else {
            TRY(print_page_header(p_, printer_));
        }
        take_kinds();
        return {};
    }
    const FieldKinds& kinds() const { return kinds_; }

    // Before the next record number is tried: a new page once the page is full. Labels never
    // break pages. Returns whether the header names (and with them the kinds) were loaded again.
    Result<bool> break_page_if_full() {
        const ReportDesign& design = p_.state.design;
        if (labels_) lines_on_page_ = 0;
        int page_break = design.two_line_flag == TwoLineFlag::TwoLines && lines_on_page_ == 27 ? 4
                         : lines_on_page_ == 56                                                ? 3
                                                                                               : 0;
        if (!page_break) return false;
        TRY(empty_lines(printer_, page_break));
        lines_on_page_ = 0;
        ++p_.state.page_number;
        TRY(print_page_header(p_, printer_));
        take_kinds();
        return true;
    }

    // One record's body line or label block.
    Result<void> write(const RecordFields& record) {
        if (labels_) {
            TRY(print_label_block(printer_, p_.state.design, record));
        } else {
            std::string& line = printer_.buffer();
            size_t line_start = line.size();
            if (auto e = body_line_.append(line, record, totals_); !e) {
                line.resize(line_start);  // a line that cannot be made is not printed in part
                return e;
            }
            TRY(printer_.line_done());
        }
        ++lines_on_page_;
        ++printed_count_;
        return {};
    }

    // The empty line after the records, the totals (not for labels) and the end of condensed
    // printing.
    Result<void> end() {
        TRY(printer_.print(""));
        if (!labels_) TRY(print_totals());
        if (p_.state.design.print_type == PrintType::Condensed) {
            TRY(printer_.set_line_width(80));
            TRY(printer_.print(printer_codes::condensed_off));
        }
        return {};
    }

private:
    void take_kinds() {
        kinds_ = kinds_from_header_names(p_.state.header_names);
        body_line_ = BodyLine(p_.state.design, kinds_);
    }

    Result<void> print_totals() {
        const ReportDesign& design = p_.state.design;
        TRY(printer_.print("Number totaled = " + format_number(printed_count_), LineEnd::Yes));
        TRY(printer_.print("", LineEnd::Yes));
        for (int k : pick_numbers()) {
            if (!has_totals_place(p_.state, k)) continue;
            const int f = design.picks[k];
            if (!is_numeric(kinds_[f])) continue;
            std::string line = p_.state.header_names[f].substr(0, 12) + std::string(7, ' ') +
                               total_text(kinds_[f], totals_, k);
            TRY(printer_.print(line, LineEnd::Yes));
        }
        return {};
    }

    ReportProgram& p_;
    ReportPrinter& printer_;
    const bool labels_;
    FieldKinds kinds_{};
    BodyLine body_line_{p_.state.design, kinds_};
    ColumnTotals totals_;
    std::int64_t lines_on_page_ = 0;
    std::int64_t printed_count_ = 0;
};

enum class Ending { Complete, Esc, Stop };

// The report from its first page header to its totals.
Result<Ending> print_report(ReportProgram& p, ReportPrinter& printer) {
    PageWriter pages(p, printer);
    TRY(pages.begin());
    RecordCursor cursor = TRY(RecordCursor::open(p, pages.kinds(), RecordCursor::WatchEsc::Yes));
    while (cursor.more()) {
        if (TRY(pages.break_page_if_full())) cursor.set_kinds(pages.kinds());
        auto next = TRY(cursor.next());
        if (next == RecordCursor::Next::Esc) return Ending::Esc;
        if (next == RecordCursor::Next::Stop) return Ending::Stop;
        if (next == RecordCursor::Next::End) break;
        TRY(pages.write(cursor.record()));
    }
    TRY(pages.end());
    return Ending::Complete;
}

}  // namespace

Result<void> run_printed_report(ReportProgram& p) {
    Console& console = p.console();
    console.set_colours(Colour::White, Colour::Blue, Colour::Blue);
    for (int row = 16; row <= 25; ++row) {
        console.place_cursor(row, 1);
        console.write_blanks(80);
    }

    // A report begins at page 1 with zero totals, also when it is started again after a
    // printer error.
    p.state.page_number = 1;
    ReportPrinter printer(p.sys.printer);
    (void)printer.set_line_width(80);  // nothing is pending yet: this cannot fail
    p.sys.printer.name_job(p.state.design.heading);
    if (p.state.design.labels_ready_flag == LabelsReadyFlag::Yes && p.label_sheet)
        p.sys.printer.print_labels_on(p.label_sheet);
    auto ending = print_report(p, printer);
    // What was printed before an Esc, a signal or an error still goes out, as a job cut short;
    // a printer error on the way is the one reported.
    if (!ending || *ending != Ending::Complete) {
        auto flushed = printer.flush();
        p.sys.printer.cut_short();
        if (!ending) {
            TRY(flushed);
            return fail(ending.error());
        }
    }
    if (*ending == Ending::Stop) {
        // A termination signal: the program ends as it would at its next key wait.
        (void)p.sys.printer.end_job();
        p.state.resume = Resume::End;
        return {};
    }
    if (*ending == Ending::Esc) {
        start_over(p);  // the user ended the report: no error of it is shown, nothing more is printed
        return {};
    }
    TRY(printer.flush());
    // The job is written out here, so a destination that fails only now still reaches the
    // error handler instead of being lost at the start over.
    TRY(p.sys.printer.end_job());

    console.set_colours(Colour::White, Colour::Blue);
    console.clear_screen();
    start_over(p);
    return {};
}

}  // namespace orvex::reportgen
