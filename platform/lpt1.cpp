#include "platform/lpt1.h"

#include <algorithm>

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

void Lpt1::lay_out(std::string_view bytes, LineEnd line_end) {
    out_.clear();
    out_.reserve(bytes.size() + bytes.size() / static_cast<size_t>(width_) * 2 + 2);
    size_t i = 0;
    while (i < bytes.size()) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (escape_pending_) {
            escape_pending_ = false;  // ESC "E", ESC "F": commands take no place on the line
            out_ += bytes[i++];
            continue;
        }
        if (c < 32 || c == 127) {
            if (c == cr || c == lf) column_ = 0;
            if (c == static_cast<unsigned char>(esc)) escape_pending_ = true;
            out_ += bytes[i++];
            continue;
        }
        // A run of printing characters, laid out a line's room at a time. The line end goes in
        // before the character that would not fit, so a line of exactly the width followed by
        // its own line end gives no empty line.
        size_t end = i;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 32 &&
               static_cast<unsigned char>(bytes[end]) != 127)
            ++end;
        while (i < end) {
            if (column_ >= width_) {
                out_ += "\r\n";
                column_ = 0;
            }
            size_t take = std::min(end - i, static_cast<size_t>(width_ - column_));
            out_.append(bytes.substr(i, take));
            column_ += static_cast<int>(take);
            i += take;
        }
    }
    if (line_end == LineEnd::Yes) {
        out_ += "\r\n";
        column_ = 0;
    }
}

Result<void> Lpt1::print(std::string_view bytes, LineEnd line_end) {
    lay_out(bytes, line_end);
    if (out_.empty()) return {};
    if (!job_open_) {
        job_open_ = true;
        destination_open_ = false;
        rescuing_ = false;
    }
    if (rescuing_) (void)rescue_->write(out_);
    if (!destination_open_) {
        if (auto r = destination_.begin_job(); !r) {
            rescue(out_);
            return r;
        }
        destination_open_ = true;
    }
    if (auto r = destination_.write(out_); !r) {
        rescue(out_);
        return r;
    }
    return {};
}

void Lpt1::rescue(std::string_view bytes) {
    // Written at once, not at the job's end: the program may never get that far. The bytes
    // before the fault were taken by the destination and are not repeated.
    if (rescuing_ || !rescue_) return;
    if (!rescue_->begin_job()) return;
    rescuing_ = true;
    (void)rescue_->write(bytes);
}

Result<void> Lpt1::end_job() {
    if (!job_open_) return {};
    job_open_ = false;
    Result<void> result;
    if (destination_open_) result = destination_.end_job();
    destination_open_ = false;
    if (!result && !rescuing_) rescue(destination_.undelivered());  // a spooler that refused the job
    if (rescuing_) (void)rescue_->end_job();
    rescuing_ = false;
    return result;
}

}  // namespace orvex
