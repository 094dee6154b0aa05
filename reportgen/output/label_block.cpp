/*
 * Turns the picked fields of one record into label lines and prints them as a block of fixed
 * height, so that labels stay in step with the label stock.
 */
#include "reportgen/output/label_block.h"

#include "reportgen/output/printer_codes.h"

namespace orvex::reportgen {

namespace {

// A pick without a field gives empty text, so its line is still printed and the height holds.
std::string_view pick_text(const ReportDesign& design, const RecordFields& record, int pick) {
    int f = design.picks[pick];
    return is_field_number(f) ? record.text[f] : std::string_view{};
}

}  // namespace

std::vector<std::string> label_lines(const ReportDesign& design, const RecordFields& record) {
    // With four lines the last one joins picks 4 to 6; with three it joins picks 3 to 5.
    int lines = design.label_lines == LabelLines::Four ? 4 : 3;
    std::vector<std::string> out;
    for (int j = 1; j < lines; ++j) out.emplace_back(pick_text(design, record, j));
    std::string last(pick_text(design, record, lines));
    last += ' ';
    last += pick_text(design, record, lines + 1);
    last += ' ';
    last += pick_text(design, record, lines + 2);
    out.push_back(std::move(last));
    return out;
}

Result<void> print_label_block(ReportPrinter& printer, const ReportDesign& design, const RecordFields& record) {
    if (design.print_type == PrintType::Condensed) {
        TRY(printer.set_line_width(132));
        TRY(printer.print(printer_codes::condensed_on, LineEnd::Yes));
    }
    for (const std::string& line : label_lines(design, record)) {
        std::string text = " " + line;
        TRY(printer.print(text, LineEnd::Yes));
    }
    // 4 + 1 or 3 + 2 lines make five; the sixth is the condensed code line or, in Regular print,
    // one more empty line.
    int empty_lines = design.label_lines == LabelLines::Four ? 1 : 2;
    if (design.print_type == PrintType::Regular) ++empty_lines;
    for (int i = 0; i < empty_lines; ++i) TRY(printer.print("", LineEnd::Yes));
    return {};
}

}  // namespace orvex::reportgen
