#include "orvexdb/csv_table.h"

#include <csv.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace orvex::orvexdb {

std::string describe(const InputError& e, std::string_view file_name) {
    std::string out(file_name);
    if (e.line > 0) out += ":" + std::to_string(e.line);
    if (e.column > 0) out += ":" + std::to_string(e.column);
    return out + ": " + e.message;
}

namespace {

// A row's cells are kept between rows, so that their strings keep their room: a file of many
// rows costs no allocation per cell.
struct Collector {
    const std::function<bool(const CsvRow&)>* on_row = nullptr;
    CsvRow current;
    std::size_t cells = 0;  // of current.cells, those of the row being read
    int line = 1;           // physical line of the bytes being fed
    int row_line = 0;       // line of the current row's first byte, 0 before it
    bool stopped = false;
};

void on_cell(void* data, std::size_t size, void* sink) {
    auto* c = static_cast<Collector*>(sink);
    if (c->cells < c->current.cells.size())
        c->current.cells[c->cells].assign(static_cast<const char*>(data), size);
    else
        c->current.cells.emplace_back(static_cast<const char*>(data), size);
    ++c->cells;
}

void on_row(int, void* sink) {
    auto* c = static_cast<Collector*>(sink);
    c->current.cells.resize(c->cells);
    c->current.line = c->row_line;
    if (!c->stopped && !(*c->on_row)(c->current)) c->stopped = true;
    c->cells = 0;
    c->row_line = 0;
}

// Just after the next CR or LF from `at`, or the end. Looked for a window at a time, so that a
// file whose lines all end in CR costs no scan to its end for an LF.
std::size_t piece_end(std::string_view bytes, std::size_t at) {
    constexpr std::size_t window = 4096;
    for (; at < bytes.size(); at += window) {
        const char* from = bytes.data() + at;
        const std::size_t size = std::min(window, bytes.size() - at);
        const auto* lf = static_cast<const char*>(std::memchr(from, '\n', size));
        const auto* cr = static_cast<const char*>(
            std::memchr(from, '\r', lf ? static_cast<std::size_t>(lf - from) : size));
        if (const char* stop = cr ? cr : lf) return static_cast<std::size_t>(stop - bytes.data()) + 1;
    }
    return bytes.size();
}

}  // namespace

Result<void, InputError> read_csv_rows(std::string_view bytes, const std::function<bool(const CsvRow&)>& rows) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return fail(InputError{0, 0, "cannot start the CSV parser"});
    std::unique_ptr<csv_parser, decltype(&csv_free)> owner(&parser, &csv_free);

    Collector c;
    c.on_row = &rows;
    auto syntax_error = [&](int line, const char* what) {
        auto column = static_cast<int>(c.cells) + 1;
        return fail(InputError{line, column, what});
    };
    // A line (or the part of one up to a CR) at a time: a row ends only at a CR or LF, so it
    // ends at the end of a piece, and the line of every row and of a syntax error is known.
    for (std::size_t at = 0; at < bytes.size() && !c.stopped;) {
        const std::size_t end = piece_end(bytes, at);
        const std::string_view piece = bytes.substr(at, end - at);
        if (c.row_line == 0 && piece.front() != '\n' && piece.front() != '\r') c.row_line = c.line;
        if (csv_parse(&parser, piece.data(), piece.size(), on_cell, on_row, &c) != piece.size())
            return syntax_error(c.line, "a quote inside an unquoted value, or text after a closing quote");
        if (piece.back() == '\n') ++c.line;
        at = end;
    }
    if (c.stopped) return {};
    if (csv_fini(&parser, on_cell, on_row, &c) != 0)
        return syntax_error(c.row_line, "a quoted value that is never closed");
    return {};
}

Result<std::vector<CsvRow>, InputError> parse_csv(std::string_view bytes) {
    std::vector<CsvRow> rows;
    TRY(read_csv_rows(bytes, [&](const CsvRow& row) {
        rows.push_back(row);
        return true;
    }));
    return rows;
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
                     (!cell.empty() &&
                      (cell.front() == ' ' || cell.back() == ' ' || cell.front() == '\t' || cell.back() == '\t'));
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
