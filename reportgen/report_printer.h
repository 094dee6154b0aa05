#pragma once
// The printer as the printed report uses it: lines are gathered and handed to the printer in
// blocks of about 32 KiB, so that a long report costs a few dozen printer calls instead of one
// per line. The bytes and their order are exactly those of one call per line (a line end is
// CR LF either way, and the printer applies its line-width rule to CR LF inside a block as to
// a line end of its own). Every way out of the report flushes first, so nothing printed
// before an Esc or an error is held back.

#include <string>
#include <string_view>

#include "platform/printer/printer.h"

namespace orvex::reportgen {

class ReportPrinter {
public:
    static constexpr size_t block = 32 * 1024;

    explicit ReportPrinter(Printer& printer) : printer_(printer) { pending_.reserve(block + 512); }

    Result<void> print(std::string_view bytes, LineEnd line_end = LineEnd::Yes) {
        pending_ += bytes;
        if (line_end == LineEnd::Yes) pending_ += "\r\n";
        return pending_.size() >= block ? flush() : Result<void>{};
    }
    // The buffer itself, for a caller that writes a line in place; end it with `line_done`.
    std::string& buffer() { return pending_; }
    Result<void> line_done() {
        // In place, not by an append: a report ends tens of thousands of lines.
        const size_t at = pending_.size();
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
        auto r = printer_.print(pending_, LineEnd::No);
        pending_.clear();
        return r;
    }

private:
    Printer& printer_;
    std::string pending_;
    int width_ = 0;  // as last set through here; 0 before
};

}  // namespace orvex::reportgen
