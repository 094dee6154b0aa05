#pragma once
// Printer destinations on the host's files: new files per job in a directory (dir:, pdf:),
// one file every job is appended to (file:), and a printer device (dev:). Bytes go out at every
// print call, so a fault reaches the program at the call that met it.

#include <chrono>
#include <filesystem>
#include <memory>
#include <sys/types.h>
#include <string>

#include "platform/console/clock.h"
#include "platform/printer/job_renderer.h"
#include "platform/printer/label_sheet_renderer.h"
#include "platform/printer/printer_destination.h"
#include "platform/printer/printer_write.h"

namespace orvex {

// A job file's writeback started as the job goes, a mebibyte at a time, so that the disk
// writes while the program works and the sync at the job's end has little left to wait for.
class JobWriteback {
public:
    void begin(int fd, off_t at) {
        fd_ = fd;
        start_ = at;
        written_ = started_ = 0;
    }
    void wrote(size_t bytes);

private:
    int fd_ = -1;
    off_t start_ = 0;
    size_t written_ = 0, started_ = 0;
};

// What a job directory keeps of each job: its raw bytes (.PRN), its pages as a PDF (.PDF).
struct JobFormats {
    bool raw = true;
    bool pdf = true;
};

// Each job in new files JOB-yyyymmdd-hhmmss-N.PRN and .PDF (N from 1, the first number free
// under every name a job can take) in `directory`, which is created when missing. A job cut
// short (cut_short() before end_job) is kept as JOB-...-N-PARTIAL.PRN and .PDF, so that it
// cannot be taken for a whole one; what another destination did not take (kept_for_failure())
// as JOB-...-N-UNDELIVERED, or -PARTIAL-UNDELIVERED when cut short too. Both files are
// written at every print call.
class JobDirectory final : public PrinterDestination {
public:
    JobDirectory(std::filesystem::path directory, Clock& clock, JobFormats formats = {}, Paper paper = Paper::Letter)
        : directory_(std::move(directory)), clock_(clock), formats_(formats), paper_(paper) {}
    ~JobDirectory() override;

    Result<void> begin_job() override;
    Result<void> write(std::string_view bytes) override;
    Result<void> end_job() override;
    void cut_short() override { cut_short_ = true; }
    void kept_for_failure() override { undelivered_ = true; }
    void draw_labels_on(std::shared_ptr<const LabelSheetJob> sheet) override { label_sheet_ = std::move(sheet); }
    std::vector<std::filesystem::path> kept_files() const override;

    // The files of the open or last job ("" for a format not kept).
    const std::filesystem::path& job_file() const { return raw_file_; }
    const std::filesystem::path& pdf_file() const { return pdf_file_; }
    // Removes the last job's files, once they have been handed on whole.
    void discard();
    // Names the last job's files as undelivered, once handing them on failed.
    void name_last_job_undelivered() { add_to_names("-UNDELIVERED"); }

private:
    Result<void> open_files(const std::string& base);
    void close_files();
    void add_to_names(std::string_view suffix);

    std::filesystem::path directory_, raw_file_, pdf_file_;
    Clock& clock_;
    JobFormats formats_;
    Paper paper_;
    int raw_fd_ = -1, pdf_fd_ = -1;
    std::unique_ptr<PdfPages> pdf_;
    std::shared_ptr<const LabelSheetJob> label_sheet_;  // the next job's sheet of labels, if any
    bool cut_short_ = false, undelivered_ = false;
};

// Every job appended to one file, created when missing. The file may be a FIFO: it is opened
// without blocking, and one that finds no reader within the time-out is 24.
class AppendFile final : public PrinterDestination {
public:
    explicit AppendFile(std::filesystem::path file, PrinterWait wait = {})
        : file_(std::move(file)), wait_(std::move(wait)) {}
    ~AppendFile() override;

    Result<void> begin_job() override;
    Result<void> write(std::string_view bytes) override;
    Result<void> end_job() override;

private:
    std::filesystem::path file_;
    PrinterWait wait_;
    int fd_ = -1;
    CanBreak can_break_ = CanBreak::Yes;
    JobWriteback writeback_;  // for a regular file
};

// A printer device such as /dev/usb/lp0, opened for each job. It reports paper-out and
// off-line where it can; a write that stays blocked past the time-out is 24.
class PrinterDevice final : public PrinterDestination {
public:
    explicit PrinterDevice(std::filesystem::path device, PrinterWait wait = {})
        : device_(std::move(device)), wait_(std::move(wait)) {}
    ~PrinterDevice() override;

    Result<void> begin_job() override;
    Result<void> write(std::string_view bytes) override;
    Result<void> end_job() override;

private:
    std::filesystem::path device_;
    PrinterWait wait_;
    int fd_ = -1;
};

}  // namespace orvex
