#pragma once
// Printer destinations on the host's files: a new file per job in a directory (dir:), one
// file every job is appended to (file:), and a printer device (dev:). Bytes go out at every
// print call, so a fault reaches the program at the call that met it.

#include <chrono>
#include <filesystem>
#include <sys/types.h>
#include <string>

#include "platform/console/clock.h"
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

// Each job in a new file JOB-yyyymmdd-hhmmss-N.PRN (N from 1, the first free number) in
// `directory`, which is created when missing.
class JobDirectory final : public PrinterDestination {
public:
    JobDirectory(std::filesystem::path directory, Clock& clock) : directory_(std::move(directory)), clock_(clock) {}
    ~JobDirectory() override;

    Result<void> begin_job() override;
    Result<void> write(std::string_view bytes) override;
    Result<void> end_job() override;

    // The file of the open or last job.
    const std::filesystem::path& job_file() const { return job_file_; }

private:
    std::filesystem::path directory_, job_file_;
    Clock& clock_;
    int fd_ = -1;
    JobWriteback writeback_;
};

// Every job appended to one file, created when missing.
class AppendFile final : public PrinterDestination {
public:
    explicit AppendFile(std::filesystem::path file) : file_(std::move(file)) {}
    ~AppendFile() override;

    Result<void> begin_job() override;
    Result<void> write(std::string_view bytes) override;
    Result<void> end_job() override;

private:
    std::filesystem::path file_;
    int fd_ = -1;
    CanBreak can_break_ = CanBreak::Yes;
    JobWriteback writeback_;  // for a regular file
};

// A printer device such as /dev/usb/lp0, opened for each job. It reports paper-out and
// off-line where it can; a write that stays blocked past `timeout` is 24.
class PrinterDevice final : public PrinterDestination {
public:
    explicit PrinterDevice(std::filesystem::path device,
                           std::chrono::milliseconds timeout = printer_write_timeout)
        : device_(std::move(device)), timeout_(timeout) {}
    ~PrinterDevice() override;

    Result<void> begin_job() override;
    Result<void> write(std::string_view bytes) override;
    Result<void> end_job() override;

private:
    std::filesystem::path device_;
    std::chrono::milliseconds timeout_;
    int fd_ = -1;
};

}  // namespace orvex
