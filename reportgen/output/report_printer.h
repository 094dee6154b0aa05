#pragma once
// The printer as the printed report uses it: lines are gathered and handed to the printer in
// blocks of about 32 KiB, so that a long report costs a few dozen printer calls instead of one
// per line. The bytes and their order are exactly those of one call per line (a line end is
// CR LF either way, and the printer applies its line-width rule to CR LF inside a block as to
// a line end of its own). Every way out of the report flushes first, so nothing printed
// before an Esc or an error is held back.

#include <string>
#include <vector>
#include <string_view>

#include "platform/printer/printer.h"

namespace orvex::reportgen {

class ReportPrinter {
public:
    static constexpr size_t block = 32 * 1024;

    explicit ReportPrinter(Printer& printer) : printer_(printer) { pending_.reserve(block + 512); }

    Result<void> print(std::string_view bytes, LineEnd line_end = LineEnd::Yes) {
        pending_ += bytes;
        if (line_end == LineEnd::Yes) end_line(pending_.size()), pending_ += "\r\n";
        return pending_.size() >= block ? flush() : Result<void>{};
    }
    // The buffer itself, for a caller that writes a line in place; end it with `line_done`.
    std::string& buffer() { return pending_; }
    Result<void> line_done() {
        // In place, not by an append: a report ends tens of thousands of lines.
        const size_t at = pending_.size();
        end_line(at);
        pending_.resize_and_overwrite(at + 2, [at](char* p, size_t) {
            p[at] = '\r';
            p[at + 1] = '\n';
            return at + 2;
        });
        return pending_.size() >= block ? flush() : Result<void>{};
    }

    // The width rule applies to the bytes printed after the change.
    Result<void> set_line_width(int width) {
        if (width == width_) return {};
        TRY(flush());
        printer_.set_line_width(width);
        width_ = width;
        return {};
    }

    Result<void> flush() {
        if (pending_.empty()) return {};
        // The lines that may not fit tell the printer where its width rule can have anything
        // to do; a block that ends inside a line is laid out whole.
        auto r = pending_.ends_with("\r\n") ? printer_.print_fitted(pending_, unfitted_)
                                            : printer_.print(pending_, LineEnd::No);
        pending_.clear();
        line_start_ = 0;
        unfitted_.clear();
        return r;
    }

private:
    // A line end of ours goes in at `at`. A line is known to fit when it has fewer bytes than
    // the width: control codes count too, although they take no place.
    void end_line(size_t at) {
        if (width_ <= 0 || at - line_start_ >= static_cast<size_t>(width_)) {
            if (!unfitted_.empty() && unfitted_.back().end == line_start_)
                unfitted_.back().end = at + 2;
            else
                unfitted_.push_back({line_start_, at + 2});
        }
        line_start_ = at + 2;
    }

    Printer& printer_;
    std::string pending_;
    int width_ = 0;                   // as last set through here; 0 before
    size_t line_start_ = 0;           // where the line after the last line end of ours begins
    std::vector<ByteSpan> unfitted_;  // the lines of the block that may not fit
};

}  // namespace orvex::reportgen
