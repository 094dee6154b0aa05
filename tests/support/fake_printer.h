#pragma once
// The printer for tests: the real LPT1 (same bytes, same line-width rule, same jobs) over a
// destination that keeps what it is given and can be told to fail like a real printer.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/printer/lpt1.h"

namespace orvex::testing {

// Keeps every byte it accepts; fail_with makes it take `after_bytes` more bytes and then fail
// every write with the error until recover().
class CapturingDestination final : public PrinterDestination {
public:
    Result<void> begin_job() override;
    Result<void> write(std::string_view bytes) override;
    Result<void> end_job() override;
    void draw_labels_on(std::shared_ptr<const LabelSheetJob> sheet) override { next_sheet_ = std::move(sheet); }

    void fail_with(DosError error, size_t after_bytes = 0);
    void recover() { failure_.reset(); }
    // Forgets the jobs that have ended (long runs keep the rig's own memory flat).
    void forget_jobs() {
        jobs_.clear();
        all_ = current_;
    }

    const std::string& bytes() const { return all_; }
    const std::vector<std::string>& jobs() const { return jobs_; }
    // By job begun: the sheet of labels its PDF was to be drawn on (null for continuous pages).
    const std::vector<std::shared_ptr<const LabelSheetJob>>& job_sheets() const { return job_sheets_; }
    bool job_open() const { return open_; }

private:
    std::string all_, current_;
    std::vector<std::string> jobs_;
    std::shared_ptr<const LabelSheetJob> next_sheet_;
    std::vector<std::shared_ptr<const LabelSheetJob>> job_sheets_;
    bool open_ = false;
    std::optional<DosError> failure_;
    size_t allowance_ = 0;
};

class FakePrinter final : public Printer {
public:
    FakePrinter() : lpt1_(destination_) {}

    Result<void> print(std::string_view bytes, LineEnd line_end) override { return lpt1_.print(bytes, line_end); }
    Result<void> print_fitted(std::string_view lines, std::span<const ByteSpan> unfitted) override {
        return lpt1_.print_fitted(lines, unfitted);
    }
    void set_line_width(int width) override { lpt1_.set_line_width(width); }
    Result<void> end_job() override { return lpt1_.end_job(); }
    void cut_short() override {
        if (lpt1_.job_open()) ++jobs_cut_short_;
        lpt1_.cut_short();
    }
    void print_labels_on(std::shared_ptr<const LabelSheetJob> sheet) override {
        lpt1_.print_labels_on(std::move(sheet));
    }
    int jobs_cut_short() const { return jobs_cut_short_; }
    void name_job(std::string_view heading) override {
        job_names_.emplace_back(heading);
        lpt1_.name_job(heading);
    }
    // The names given to jobs, in order.
    const std::vector<std::string>& job_names() const { return job_names_; }

    // Everything the printer has taken so far, every job.
    std::string bytes() const { return destination_.bytes(); }
    // The jobs that have ended, in order.
    std::vector<std::string> jobs() const { return destination_.jobs(); }
    bool job_open() const { return lpt1_.job_open(); }
    int line_width() const { return lpt1_.line_width(); }

    void fail_with(DosError error, size_t after_bytes = 0) { destination_.fail_with(error, after_bytes); }
    void recover() { destination_.recover(); }
    void forget_jobs() { destination_.forget_jobs(); }
    const std::vector<std::shared_ptr<const LabelSheetJob>>& job_sheets() const { return destination_.job_sheets(); }

private:
    CapturingDestination destination_;
    Lpt1 lpt1_;
    int jobs_cut_short_ = 0;
    std::vector<std::string> job_names_;
};

}  // namespace orvex::testing
