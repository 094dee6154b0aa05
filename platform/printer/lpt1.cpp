#include "platform/printer/lpt1.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace orvex {

namespace {
constexpr char esc = 27, cr = 13, lf = 10;
}

Lpt1::Lpt1(PrinterDestination& destination, PrinterDestination* rescue) : destination_(destination), rescue_(rescue) {}

Lpt1::~Lpt1() { (void)end_job(); }

void Lpt1::set_line_width(int width) {
    if (width >= 1) width_ = width;
}

namespace {

// The end of the run of printing characters from `i`, sixteen bytes at a time: a report
// block is nearly all printing characters, with a CR LF every line.
size_t printing_run_end(std::string_view bytes, size_t i) {
    using Bytes16 = unsigned char __attribute__((vector_size(16)));
    while (i + 16 <= bytes.size()) {
        Bytes16 v;
        std::memcpy(&v, bytes.data() + i, 16);
        auto control = (v < 32) | (v == 127);  // all ones in the lanes of control bytes
        std::uint64_t halves[2];
        std::memcpy(halves, &control, 16);
        if ((halves[0] | halves[1]) == 0) {
            i += 16;
            continue;
        }
        if constexpr (std::endian::native == std::endian::little)
            return i + (halves[0] ? 0 : 8) +
                   static_cast<size_t>(std::countr_zero(halves[0] ? halves[0] : halves[1])) / 8;
        break;
    }
    while (i < bytes.size() && is_printing_byte(static_cast<unsigned char>(bytes[i]))) ++i;
    return i;
}

}  // namespace

std::string_view Lpt1::lay_out(std::string_view bytes, LineEnd line_end) {
    // Nothing is copied until the rule puts a line end in: bytes[0, copied) are in out_ then.
    bool copying = false;
    size_t copied = 0;
    auto put_line_end_at = [&](size_t at) {
        if (!copying) out_.clear();
        out_.append(bytes.substr(copied, at - copied));
        out_ += "\r\n";
        copied = at;
        copying = true;
    };
    size_t i = 0;
    while (i < bytes.size()) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (escape_pending_) {
            escape_pending_ = false;  // ESC "E", ESC "F": commands take no place on the line
            ++i;
            continue;
        }
        if (!is_printing_byte(c)) {
            if (c == cr || c == lf) column_ = 0;
            if (c == static_cast<unsigned char>(esc)) escape_pending_ = true;
            ++i;
            continue;
        }
        // A run of printing characters, a line's room at a time. The line end goes in right
        // after the character that fills the line, so a line of exactly the width followed by
        // its own line end leaves an empty line: the printed report's page length counts on it.
        // Only printing characters take a place; control codes (CR and LF aside) and ESC with
        // its command byte take none.
        size_t end = printing_run_end(bytes, i);
        while (i < end) {
            if (column_ >= width_) {  // the width was made smaller in the middle of a line
                put_line_end_at(i);
                column_ = 0;
            }
            size_t take = std::min(end - i, static_cast<size_t>(width_ - column_));
            column_ += static_cast<int>(take);
            i += take;
            if (column_ == width_) {
                put_line_end_at(i);
                column_ = 0;
            }
        }
    }
    if (line_end == LineEnd::Yes) {
        put_line_end_at(bytes.size());
        column_ = 0;
    }
    if (!copying) return bytes;
    out_.append(bytes.substr(copied));
    return out_;
}

Result<void> Lpt1::print(std::string_view bytes, LineEnd line_end) { return send(lay_out(bytes, line_end)); }

Result<void> Lpt1::print_fitted(std::string_view lines, std::span<const ByteSpan> unfitted) {
    // Lines shorter than the width leave the rule nothing to put in: control codes and ESC
    // commands only take places away, and a CR or LF only starts the line again. Each of the
    // caller's line ends leaves the printer line empty, since no ESC can take its LF (the CR
    // before it is not one). So only the spans that may not fit are laid out, each from an
    // empty printer line.
    bool in_order = true;
    for (size_t at = 0; const ByteSpan& span : unfitted) {
        in_order = in_order && at <= span.begin && span.begin <= span.end && span.end <= lines.size();
        at = span.end;
    }
    if (!in_order || escape_pending_ || column_ != 0 || !lines.ends_with("\r\n")) return print(lines, LineEnd::No);
    bool assembling = false;  // lines[0, done) are in fitted_out_, laid out
    size_t done = 0;
    for (const ByteSpan& span : unfitted) {
        column_ = 0;
        escape_pending_ = false;
        const std::string_view part = lines.substr(span.begin, span.end - span.begin);
        const std::string_view laid = lay_out(part, LineEnd::No);
        if (laid.data() == part.data()) continue;
        if (!assembling) fitted_out_.clear();
        assembling = true;
        fitted_out_.append(lines.substr(done, span.begin - done));
        fitted_out_.append(laid);
        done = span.end;
    }
    column_ = 0;
    escape_pending_ = false;
    if (!assembling) return send(lines);
    fitted_out_.append(lines.substr(done));
    return send(fitted_out_);
}

void Lpt1::name_job(std::string_view heading) {
    name_ = heading;
    if (destination_open_) destination_.name_job(name_);
}

Result<void> Lpt1::send(std::string_view out) {
    if (out.empty()) return {};
    if (!job_open_) {
        job_open_ = true;
        destination_open_ = false;
        rescuing_ = false;
        cut_short_ = false;
        failed_ = false;
    }
    if (rescuing_) (void)rescue_->write(out);
    if (!destination_open_) {
        destination_.draw_labels_on(label_sheet_);
        if (auto r = destination_.begin_job(); !r) {
            failed_ = true;
            rescue(out);
            return r;
        }
        destination_open_ = true;
        if (!name_.empty()) destination_.name_job(name_);
    }
    if (auto r = destination_.write(out); !r) {
        failed_ = true;
        rescue(out);
        return r;
    }
    return {};
}

void Lpt1::rescue(std::string_view bytes) {
    // Written at once, not at the job's end: the program may never get that far. The bytes
    // before the fault were taken by the destination and are not repeated.
    if (rescuing_ || !rescue_ || bytes.empty()) return;
    rescue_->draw_labels_on(label_sheet_);
    if (!rescue_->begin_job()) return;
    rescuing_ = true;
    (void)rescue_->write(bytes);
}

Result<void> Lpt1::end_job() {
    name_.clear();
    if (!job_open_) {
        label_sheet_.reset();  // a job of labels that printed nothing: the next is no such job
        return {};
    }
    job_open_ = false;
    kept_.clear();
    Result<void> result;
    // The destination's copy misses what it failed to take.
    if ((cut_short_ || failed_) && destination_open_) destination_.cut_short();
    if (destination_open_) result = destination_.end_job();
    destination_open_ = false;
    if (!result && !rescuing_) rescue(destination_.undelivered());  // a spooler that refused the job
    if (rescuing_) {
        if (cut_short_) rescue_->cut_short();
        rescue_->kept_for_failure();
        (void)rescue_->end_job();
        kept_ = rescue_->kept_files();
    } else if (!result || failed_) {
        kept_ = destination_.kept_files();  // a spooler that keeps the job it could not hand on
    }
    rescuing_ = false;
    label_sheet_.reset();
    return result;
}

}  // namespace orvex
