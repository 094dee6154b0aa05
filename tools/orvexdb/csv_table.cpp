#include "tools/orvexdb/csv_table.h"

#include <csv.h>

#include <memory>

namespace orvex::orvexdb {

std::string describe(const InputError& e, std::string_view file_name) {
    std::string out(file_name);
    if (e.line > 0) out += ":" + std::to_string(e.line);
    if (e.column > 0) out += ":" + std::to_string(e.column);
    return out + ": " + e.message;
}

namespace {

struct Collector {
    std::vector<CsvRow> rows;
    CsvRow current;
    int line = 1;      // physical line of the byte being fed
    int row_line = 0;  // line of the current row's first byte, 0 before it
};

void on_cell(void* data, std::size_t size, void* sink) {
    auto* c = static_cast<Collector*>(sink);
    c->current.cells.emplace_back(static_cast<const char*>(data), size);
}

void on_row(int, void* sink) {
    auto* c = static_cast<Collector*>(sink);
    c->current.line = c->row_line;
    c->rows.push_back(std::move(c->current));
    c->current = {};
    c->row_line = 0;
}

}  // namespace

Result<std::vector<CsvRow>, InputError> parse_csv(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return fail(InputError{0, 0, "cannot start the CSV parser"});
    std::unique_ptr<csv_parser, decltype(&csv_free)> owner(&parser, &csv_free);

    Collector c;
    auto syntax_error = [&](int line, const char* what) {
        auto column = static_cast<int>(c.current.cells.size()) + 1;
        return fail(InputError{line, column, what});
    };
    // One byte at a time, so that the line of every row and of a syntax error is known.
    for (char ch : bytes) {
        if (c.row_line == 0 && ch != '\n' && ch != '\r') c.row_line = c.line;
        if (csv_parse(&parser, &ch, 1, on_cell, on_row, &c) != 1)
            return syntax_error(c.line, "a quote inside an unquoted value, or text after a closing quote");
        if (ch == '\n') ++c.line;
    }
    if (csv_fini(&parser, on_cell, on_row, &c) != 0)
        return syntax_error(c.row_line, "a quoted value that is never closed");
    return std::move(c.rows);
}

void append_csv_row(std::string& out, const std::vector<std::string>& cells) {
    // A lone empty cell written bare would be a blank line, which readers skip.
    if (cells.size() == 1 && cells[0].empty()) {
        out += "\"\"\n";
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += ',';
        const auto& cell = cells[i];
        // A byte-order mark leading the file would be dropped by a reader unless quoted.
        bool quote = cell.find_first_of(",\"\r\n") != std::string::npos || cell.starts_with("\xEF\xBB\xBF") ||
                     (!cell.empty() && (cell.front() == ' ' || cell.back() == ' ' ||
                                        cell.front() == '\t' || cell.back() == '\t'));
        if (!quote) {
            out += cell;
            continue;
        }
        out += '"';
        for (char ch : cell) {
            if (ch == '"') out += '"';
            out += ch;
        }
        out += '"';
    }
    out += '\n';
}

}  // namespace orvex::orvexdb
