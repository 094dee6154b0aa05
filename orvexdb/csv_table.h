#pragma once
// CSV files of rows of cells, read with libcsv in strict mode. Every row keeps the line it
// starts on, so that a bad value can be reported where the user can find it.

#include <functional>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace orvex::orvexdb {

struct CsvRow {
    int line = 0;  // the line (from 1) the row starts on
    std::vector<std::string> cells;
};

// Where input went wrong: line from 1, column = the cell's number in its row from 1
// (0 when the problem is the whole line or file).
struct InputError {
    int line = 0;
    int column = 0;
    std::string message;
};
// "FILE:line:column: message" (the parts that are known).
std::string describe(const InputError& e, std::string_view file_name);

// Blank lines are skipped; a UTF-8 byte-order mark at the start is dropped.
Result<std::vector<CsvRow>, InputError> parse_csv(std::string_view bytes);

// The same rows one at a time, none kept: `on_row` sees each row (its cells reused for the
// next one) and returns false to stop the reading there. The error is the file's syntax.
Result<void, InputError> read_csv_rows(std::string_view bytes, const std::function<bool(const CsvRow&)>& on_row);

// The same rows one at a time, none kept: `on_row` sees each row (its cells reused for the
// next one) and returns false to stop the reading there. The error is the file's syntax.
Result<void, InputError> read_csv_rows(std::string_view bytes, const std::function<bool(const CsvRow&)>& on_row);

// One row, each cell quoted only where it must be (comma, quote, line break, or blanks at
// either end, which readers would otherwise drop), ended with a line feed.
void append_csv_row(std::string& out, const std::vector<std::string>& cells);

}  // namespace orvex::orvexdb
