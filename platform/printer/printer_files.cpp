#include "platform/printer/printer_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace orvex {

namespace fs = std::filesystem;

namespace {

Result<void> close_job_file(int& fd, bool sync) {
    if (fd < 0) return {};
    int err = 0;
    if (sync && ::fdatasync(fd) != 0 && errno != EINVAL) err = errno;
    if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
    fd = -1;
    if (err) return fail(printer_write_error(err));
    return {};
}

Result<void> write_open(int fd, std::string_view bytes, std::chrono::milliseconds timeout, CanBreak can_break) {
    if (fd < 0) return fail(DosError::DeviceUnavailable);
    return write_printer_bytes(fd, bytes, timeout, can_break);
}

}  // namespace

void JobWriteback::wrote(size_t bytes) {
    // A write into a page under writeback waits for the disk, so the writes started stay two
    // mebibytes behind the end, where the job no longer writes (a large folio included).
    constexpr off_t step = 1024 * 1024, behind = 2 * step;
    written_ += bytes;
    if (fd_ < 0) return;
    const off_t from = start_ + static_cast<off_t>(started_);
    const off_t up_to = (start_ + static_cast<off_t>(written_) - behind) / step * step;
    if (up_to - from < step) return;
    // Only starts the writes; a failure shows at the job's end, where fdatasync reports it.
    (void)::sync_file_range(fd_, from, up_to - from, SYNC_FILE_RANGE_WRITE);
    started_ = static_cast<size_t>(up_to - start_);
}

JobDirectory::~JobDirectory() { (void)close_job_file(fd_, true); }

Result<void> JobDirectory::begin_job() {
    (void)close_job_file(fd_, true);
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) return fail(DosError::DeviceUnavailable);
    ClockReading t = clock_.now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    for (int n = 1; n < 100000; ++n) {
        fs::path file = directory_ / ("JOB-" + std::string(stamp) + "-" + std::to_string(n) + ".PRN");
        fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            job_file_ = file;
            writeback_.begin(fd_, 0);
            return {};
        }
        if (errno != EEXIST) return fail(printer_open_error(errno));
    }
    return fail(DosError::DeviceUnavailable);
}

Result<void> JobDirectory::write(std::string_view bytes) {
    TRY(write_open(fd_, bytes, printer_write_timeout, CanBreak::No));  // always a new regular file
    writeback_.wrote(bytes.size());
    return {};
}

Result<void> JobDirectory::end_job() { return close_job_file(fd_, true); }

AppendFile::~AppendFile() { (void)close_job_file(fd_, true); }

Result<void> AppendFile::begin_job() {
    (void)close_job_file(fd_, true);
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) return fail(printer_open_error(errno));
    can_break_ = can_break(fd_);
    // A regular file grows at its end; anything else (a FIFO, a terminal) has no writeback.
    const off_t end = can_break_ == CanBreak::No ? ::lseek(fd_, 0, SEEK_END) : -1;
    writeback_.begin(end >= 0 ? fd_ : -1, end);
    return {};
}

Result<void> AppendFile::write(std::string_view bytes) {
    TRY(write_open(fd_, bytes, printer_write_timeout, can_break_));
    writeback_.wrote(bytes.size());
    return {};
}

Result<void> AppendFile::end_job() { return close_job_file(fd_, true); }

PrinterDevice::~PrinterDevice() { (void)close_job_file(fd_, false); }

Result<void> PrinterDevice::begin_job() {
    (void)close_job_file(fd_, false);
    // Non-blocking, so neither a printer that never answers nor a FIFO without a reader can
    // hold the program: the time-out is ours.
    fd_ = ::open(device_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) return fail(printer_open_error(errno));
    if (auto status = printer_device_status(fd_); !status) {
        (void)close_job_file(fd_, false);
        return status;
    }
    return {};
}

Result<void> PrinterDevice::write(std::string_view bytes) {
    return write_open(fd_, bytes, timeout_, CanBreak::Yes);
}

Result<void> PrinterDevice::end_job() { return close_job_file(fd_, false); }

}  // namespace orvex
