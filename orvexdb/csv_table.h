#pragma once
// CSV files of rows of cells, read with libcsv in strict mode a piece at a time, so that a file
// of any size is read in the same small memory. Every row keeps the line it starts on, so that
// a bad value can be reported where the user can find it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace orvex::orvexdb {

struct CsvRow {
    int line = 0;  // the line (from 1) the row starts on
    std::vector<std::string> cells;
    int joined_cells = 0;  // cells whose line breaks were joined (see read_csv_rows)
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

// Bytes a piece at a time; an empty piece is the end. A piece stays valid until the next call.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual Result<std::string_view, std::string> next() = 0;
};

// Bytes held in memory, as one piece.
class StringSource final : public ByteSource {
public:
    explicit StringSource(std::string_view bytes) : bytes_(bytes) {}
    Result<std::string_view, std::string> next() override { return std::exchange(bytes_, {}); }

private:
    std::string_view bytes_;
};

// A host file read in pieces of a fixed size; opening it reports what read_whole_file would.
class FileSource final : public ByteSource {
public:
    static Result<std::unique_ptr<FileSource>, std::string> open(const std::string& path);
    // An open file from where it stands, closed with the source; `name` for its messages.
    static std::unique_ptr<FileSource> adopt(int fd, std::string name);
    ~FileSource() override;
    Result<std::string_view, std::string> next() override;

private:
    FileSource(int fd, std::string path) : fd_(fd), path_(std::move(path)), buffer_(1 << 18, '\0') {}
    int fd_;
    std::string path_;
    std::string buffer_;
};

struct CsvOptions {
    char separator = ',';
    bool parse_ahead = false;  // parse on a second thread while the caller takes the rows
};

// The rows one at a time, none kept: `on_row` sees each row (its cells reused for the next
// one) and returns false to stop the reading there. Blank lines are skipped; a UTF-8
// byte-order mark at the start is dropped. A quoted value spanning lines, as spreadsheets
// write a cell with line breaks, has each line break (CR LF, LF or CR) joined into one blank.
// The error is the file's syntax, or its source's failure (line 0).
Result<void, InputError> read_csv_rows(ByteSource& source, const CsvOptions& options,
                                       const std::function<bool(const CsvRow&)>& on_row);
Result<void, InputError> read_csv_rows(std::string_view bytes, const std::function<bool(const CsvRow&)>& on_row);

// A row of two or more cells that are all empty or blank: what a spreadsheet writes for an
// empty row (",,,,"). A lone empty cell is not one: it is how a one-column file writes an
// empty value.
bool is_separators_only(const CsvRow& row);

// One row, each cell quoted only where it must be (comma, quote, line break, or blanks at
// either end, which readers would otherwise drop), ended with a line feed.
void append_csv_row(std::string& out, const std::vector<std::string>& cells);

}  // namespace orvex::orvexdb
