#include "platform/lpt1.h"

namespace orvex {

namespace {
constexpr char esc = 27, cr = 13, lf = 10;
}

Lpt1::Lpt1(PrinterDestination& destination, PrinterDestination* rescue)
    : destination_(destination), rescue_(rescue) {}

Lpt1::~Lpt1() { (void)end_job(); }

void Lpt1::set_line_width(int width) {
    if (width >= 1) width_ = width;
}

std::string Lpt1::lay_out(std::string_view bytes, LineEnd line_end) {
    std::string out;
    out.reserve(bytes.size() + 4);
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (escape_pending_) {
            escape_pending_ = false;  // ESC "E", ESC "F": commands take no place on the line
        } else if (c == cr || c == lf) {
            column_ = 0;
        } else if (c == static_cast<unsigned char>(esc)) {
            escape_pending_ = true;
        } else if (c >= 32 && c != 127) {
            // The line end goes in before the character that would not fit, so a line of
            // exactly the width followed by its own line end gives no empty line.
            if (column_ >= width_) {
                out += "\r\n";
                column_ = 0;
            }
            ++column_;
        }
        out += ch;
    }
    if (line_end == LineEnd::Yes) {
        out += "\r\n";
        column_ = 0;
    }
    return out;
}

Result<void> Lpt1::print(std::string_view bytes, LineEnd line_end) {
    std::string out = lay_out(bytes, line_end);
    if (out.empty()) return {};
    if (!job_open_) {
        job_open_ = true;
        destination_open_ = false;
        rescuing_ = false;
        job_.clear();
    }
    job_ += out;
    if (rescuing_) (void)rescue_->write(out);
    if (!destination_open_) {
        if (auto r = destination_.begin_job(); !r) {
            start_rescue();
            return r;
        }
        destination_open_ = true;
    }
    if (auto r = destination_.write(out); !r) {
        start_rescue();
        return r;
    }
    return {};
}

void Lpt1::start_rescue() {
    // Written at once, not at the job's end: the program may never get that far.
    if (rescuing_ || !rescue_) return;
    if (!rescue_->begin_job()) return;
    rescuing_ = true;
    (void)rescue_->write(job_);
}

Result<void> Lpt1::end_job() {
    if (!job_open_) return {};
    job_open_ = false;
    Result<void> result;
    if (destination_open_) result = destination_.end_job();
    destination_open_ = false;
    if (!result) start_rescue();  // a spooler that refused the job at its end
    if (rescuing_) (void)rescue_->end_job();
    rescuing_ = false;
    job_.clear();
    return result;
}

}  // namespace orvex
