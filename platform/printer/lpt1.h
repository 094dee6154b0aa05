#pragma once
// LPT1: the printer the programs print to. Bytes pass unchanged (control codes too), a line
// end is CR LF, and a line end is put in right after the character that fills a printer line
// to its width (control codes take no place). Output is collected as a job that begins with the first byte after the printer was
// idle and ends at end_job (close all, start over, program end) or when the printer goes.
// A job is never lost: from the first fault of its destination on, what the destination did
// not take (the failing print call's bytes and all that follow, or a refused spooler job)
// goes to the rescue destination as well, at once, and is named there as undelivered. A job
// is named cut short only where it is: the program said so, or the destination's own copy
// misses what it failed to take.

#include <string>
#include <string_view>

#include "platform/printer/printer.h"
#include "platform/printer/printer_destination.h"

namespace orvex {

class Lpt1 final : public Printer {
public:
    explicit Lpt1(PrinterDestination& destination, PrinterDestination* rescue = nullptr);
    ~Lpt1() override;  // a job still open is ended
    Lpt1(const Lpt1&) = delete;
    Lpt1& operator=(const Lpt1&) = delete;

    Result<void> print(std::string_view bytes, LineEnd line_end) override;
    Result<void> print_fitted(std::string_view lines, std::span<const ByteSpan> unfitted) override;
    void set_line_width(int width) override;
    Result<void> end_job() override;

    // The open job ends short of what the program meant to print: its kept files say so when
    // it ends.
    void cut_short() override {
        if (job_open_) cut_short_ = true;
    }
    void name_job(std::string_view heading) override;
    std::vector<std::filesystem::path> kept_job() const override { return kept_; }

    // Holds for the next job, or for the open one while nothing of it has gone out.
    void print_labels_on(std::shared_ptr<const LabelSheetJob> sheet) override {
        if (!destination_open_) label_sheet_ = std::move(sheet);
    }

    bool job_open() const { return job_open_; }
    int line_width() const { return width_; }

private:
    // The bytes as they go to the printer, the line-width rule applied: `bytes` itself when
    // the rule adds nothing, else out_.
    std::string_view lay_out(std::string_view bytes, LineEnd line_end);
    Result<void> send(std::string_view out);
    void rescue(std::string_view bytes);

    PrinterDestination& destination_;
    PrinterDestination* rescue_;
    int width_ = 80;
    int column_ = 0;               // printing characters on the current printer line
    bool escape_pending_ = false;  // the byte after ESC is a printer command, not a character
    bool job_open_ = false;
    bool destination_open_ = false;
    bool rescuing_ = false;                    // the destination missed part of the job: it goes to the rescue too
    bool cut_short_ = false;                   // by the program
    bool failed_ = false;                      // a print call of the job failed at the destination
    std::string name_;                         // of the open or next job
    std::vector<std::filesystem::path> kept_;  // where the last job was kept, when it was
    std::string out_;                          // a print call's bytes when the rule adds line ends, reused
    std::string fitted_out_;                   // the same for print_fitted, around the spans laid out in out_
    std::shared_ptr<const LabelSheetJob> label_sheet_;  // of the open or next job
};

}  // namespace orvex
