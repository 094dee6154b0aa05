#include "orvexdb/csv_table.h"

#include <csv.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cerrno>
#include <cstring>
#include <memory>

namespace orvex::orvexdb {

std::string describe(const InputError& e, std::string_view file_name) {
    std::string out(file_name);
    if (e.line > 0) out += ":" + std::to_string(e.line);
    if (e.column > 0) out += ":" + std::to_string(e.column);
    return out + ": " + e.message;
}

Result<std::unique_ptr<FileSource>, std::string> FileSource::open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot read " + path + ": " + std::strerror(errno));
    return std::unique_ptr<FileSource>(new FileSource(fd, path));
}

std::unique_ptr<FileSource> FileSource::adopt(int fd, std::string name) {
    return std::unique_ptr<FileSource>(new FileSource(fd, std::move(name)));
}

FileSource::~FileSource() { ::close(fd_); }

Result<std::string_view, std::string> FileSource::next() {
    for (;;) {
        auto n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot read " + path_ + ": " + std::strerror(errno));
        return std::string_view(buffer_.data(), static_cast<std::size_t>(n));
    }
}

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// A row's cells are kept between rows, so that their strings keep their room: a file of many
// rows costs no allocation per cell.
struct Collector {
    const std::function<bool(const CsvRow&)>* on_row = nullptr;
    CsvRow current;
    std::size_t cells = 0;  // of current.cells, those of the row being read
    int line = 1;           // where the row being read starts
    int breaks_in_row = 0;  // line feeds inside its quoted values
    bool stopped = false;
};

// A cell's line breaks as one blank each: the folder's fields are single lines. Returns the
// line feeds it held.
int join_lines(std::string& cell) {
    int feeds = 0;
    std::size_t to = 0;
    for (std::size_t from = 0; from < cell.size(); ++from) {
        char ch = cell[from];
        if (ch == '\r' && from + 1 < cell.size() && cell[from + 1] == '\n') ch = cell[++from];
        feeds += ch == '\n';
        cell[to++] = ch == '\r' || ch == '\n' ? ' ' : ch;
    }
    cell.resize(to);
    return feeds;
}

void on_cell(void* data, std::size_t size, void* sink) {
    auto* c = static_cast<Collector*>(sink);
    const auto* bytes = static_cast<const char*>(data);
    if (c->cells < c->current.cells.size())
        c->current.cells[c->cells].assign(bytes, size);
    else
        c->current.cells.emplace_back(bytes, size);
    // Cells are short: a loop beats two calls of memchr, and a line break is rare.
    bool breaks = false;
    for (std::size_t i = 0; i < size; ++i) breaks |= bytes[i] == '\n' || bytes[i] == '\r';
    if (breaks) [[unlikely]] {
        c->breaks_in_row += join_lines(c->current.cells[c->cells]);
        ++c->current.joined_cells;
    }
    ++c->cells;
}

// Called for every row and, as the parser is set up, for every line break outside a row
// (a blank line, or the LF of a CR LF), so that the lines can be counted.
void on_row(int end, void* sink) {
    auto* c = static_cast<Collector*>(sink);
    if (c->cells > 0) {
        c->current.cells.resize(c->cells);
        c->current.line = c->line;
        if (!c->stopped && !(*c->on_row)(c->current)) c->stopped = true;
    }
    c->line += c->breaks_in_row + (end == '\n' ? 1 : 0);
    c->cells = 0;
    c->breaks_in_row = 0;
    c->current.joined_cells = 0;
}

// Only the blank is trimmed around unquoted values, so that a tab can separate them.
int is_blank(unsigned char ch) { return ch == ' ' ? 1 : 0; }

int line_feeds(std::string_view bytes) {
    int n = 0;
    for (const char *at = bytes.data(), *end = at + bytes.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr;
         ++at)
        ++n;
    return n;
}

// Drops a byte-order mark before the first bytes, however the source cuts them into pieces.
class WithoutMark {
public:
    explicit WithoutMark(ByteSource& source) : source_(source) {}
    Result<std::string_view, std::string> next() {
        if (started_) return source_.next();
        started_ = true;
        auto piece = TRY(source_.next());
        // A mark cut into pieces needs a source of tiny pieces: rare enough to gather by copying.
        while (!piece.empty() && head_.size() + piece.size() < byte_order_mark.size() &&
               byte_order_mark.starts_with(head_ + std::string(piece))) {
            head_ += piece;
            piece = TRY(source_.next());
        }
        if (!head_.empty()) piece = head_ += piece;
        if (!piece.starts_with(byte_order_mark)) return piece;
        piece.remove_prefix(byte_order_mark.size());
        return piece.empty() ? source_.next() : piece;  // an empty piece would end the bytes
    }

private:
    ByteSource& source_;
    bool started_ = false;
    std::string head_;
};

}  // namespace

namespace {

Result<void, InputError> parse_rows(ByteSource& source, const CsvOptions& options,
                                    const std::function<bool(const CsvRow&)>& rows) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0)
        return fail(InputError{0, 0, "cannot start the CSV parser"});
    std::unique_ptr<csv_parser, decltype(&csv_free)> owner(&parser, &csv_free);
    csv_set_delim(&parser, static_cast<unsigned char>(options.separator));
    if (options.separator == '\t') csv_set_space_func(&parser, is_blank);

    Collector c;
    c.on_row = &rows;
    auto syntax_error = [&](int line, const char* what) {
        auto column = static_cast<int>(c.cells) + 1;
        return fail(InputError{line, column, what});
    };
    WithoutMark pieces(source);
    int lines_before = 1;  // the line the piece being parsed starts on
    while (!c.stopped) {
        auto next = pieces.next();
        if (!next) return fail(InputError{0, 0, std::move(next).error()});
        const std::string_view bytes = *next;
        if (bytes.empty()) break;
        const auto parsed = csv_parse(&parser, bytes.data(), bytes.size(), on_cell, on_row, &c);
        if (parsed != bytes.size() && !c.stopped) {
            auto line = lines_before + line_feeds(bytes.substr(0, parsed));
            return syntax_error(line, "a quote inside an unquoted value, or text after a closing quote");
        }
        lines_before += line_feeds(bytes);
    }
    if (c.stopped) return {};
    if (csv_fini(&parser, on_cell, on_row, &c) != 0) return syntax_error(c.line, "a quoted value that is never closed");
    return {};
}

// Rows handed from the parsing thread to the caller's in batches, a few batches in all, so the
// memory stays that of a few hundred rows.
class RowHandover {
public:
    static constexpr std::size_t batch_rows = 512;
    struct Batch {
        std::vector<CsvRow> rows;
        std::size_t count = 0;
    };

    RowHandover() {
        for (auto& b : batches_) free_.push_back(&b);
    }
    // The parser's side: an empty batch to fill, nullptr once the reader wants no more.
    Batch* take_free() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || !free_.empty(); });
        if (stopped_) return nullptr;
        auto* b = free_.front();
        free_.pop_front();
        return b;
    }
    void give_full(Batch* b) {
        std::lock_guard lock(mutex_);
        full_.push_back(b);
        changed_.notify_all();
    }
    void finish(Result<void, InputError> result) {
        std::lock_guard lock(mutex_);
        result_ = std::move(result);
        finished_ = true;
        changed_.notify_all();
    }
    // The reader's side: the next batch, nullptr after the last.
    Batch* take_full() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return finished_ || !full_.empty(); });
        if (full_.empty()) return nullptr;
        auto* b = full_.front();
        full_.pop_front();
        return b;
    }
    void give_free(Batch* b) {
        std::lock_guard lock(mutex_);
        b->count = 0;
        free_.push_back(b);
        changed_.notify_all();
    }
    void stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }
    Result<void, InputError> result() { return std::move(result_); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::array<Batch, 4> batches_;
    std::deque<Batch*> free_, full_;
    bool stopped_ = false, finished_ = false;
    Result<void, InputError> result_;
};

// The parsing on a thread of its own, the rows' checks on the caller's: the two take about as
// long, so a large file reads in about half the time.
Result<void, InputError> parse_rows_ahead(ByteSource& source, const CsvOptions& options,
                                          const std::function<bool(const CsvRow&)>& on_row) {
    RowHandover handover;
    std::thread parser([&] {
        auto* batch = handover.take_free();
        auto result = parse_rows(source, options, [&](const CsvRow& row) {
            if (batch->count == batch->rows.size()) batch->rows.emplace_back();
            auto& slot = batch->rows[batch->count++];
            slot.line = row.line;
            slot.joined_cells = row.joined_cells;
            slot.cells.resize(row.cells.size());
            for (std::size_t i = 0; i < row.cells.size(); ++i) slot.cells[i].assign(row.cells[i]);
            if (batch->count < RowHandover::batch_rows) return true;
            handover.give_full(batch);
            batch = handover.take_free();
            return batch != nullptr;
        });
        if (batch && batch->count > 0) handover.give_full(batch);
        handover.finish(std::move(result));
    });
    bool stopped = false;
    while (auto* batch = handover.take_full()) {
        for (std::size_t i = 0; i < batch->count && !stopped; ++i) stopped = !on_row(batch->rows[i]);
        handover.give_free(batch);
        if (stopped) handover.stop();
    }
    parser.join();
    auto result = handover.result();
    if (stopped) return {};
    return result;
}

}  // namespace

Result<void, InputError> read_csv_rows(ByteSource& source, const CsvOptions& options,
                                       const std::function<bool(const CsvRow&)>& on_row) {
    return options.parse_ahead ? parse_rows_ahead(source, options, on_row) : parse_rows(source, options, on_row);
}

Result<void, InputError> read_csv_rows(std::string_view bytes, const std::function<bool(const CsvRow&)>& on_row) {
    StringSource source(bytes);
    return read_csv_rows(source, {}, on_row);
}

bool is_separators_only(const CsvRow& row) {
    return row.cells.size() > 1 && std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& cell) {
               return cell.find_first_not_of(" \t") == std::string::npos;
           });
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
