#include "platform/printer/printer_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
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

Result<void> write_open(int fd, std::string_view bytes, const PrinterWait& wait, CanBreak can_break) {
    if (fd < 0) return fail(DosError::DeviceUnavailable);
    return write_printer_bytes(fd, bytes, wait, can_break);
}

// A job file on a disk: its writes never block.
const PrinterWait job_file_wait{};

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

JobDirectory::~JobDirectory() { (void)end_job(); }

namespace {

bool name_taken(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

// `from` renamed to `to` unless `to` exists; where the file system cannot say, a plain rename
// (begin_job made sure the name was free).
bool rename_no_replace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

Result<void> JobDirectory::open_files(const std::string& base) {
    auto open_new = [](const fs::path& p) { return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); };
    fs::path raw = directory_ / (base + ".PRN"), pdf = directory_ / (base + ".PDF");
    if (formats_.raw) {
        raw_fd_ = open_new(raw);
        if (raw_fd_ < 0) return fail(printer_open_error(errno));
        raw_file_ = raw;
    }
    if (formats_.pdf) {
        pdf_fd_ = open_new(pdf);
        if (pdf_fd_ < 0) return fail(printer_open_error(errno));
        pdf_file_ = pdf;
        int fd = pdf_fd_;
        auto sink = [fd](std::string_view bytes) {
            return write_printer_bytes(fd, bytes, job_file_wait, CanBreak::No);
        };
        if (label_sheet_)
            pdf_ = std::make_unique<LabelSheetRenderer>(label_sheet_, sink);
        else
            pdf_ = std::make_unique<JobRenderer>(paper_, sink);
    }
    return {};
}

void JobDirectory::close_files() {
    pdf_.reset();
    (void)close_job_file(raw_fd_, false);
    (void)close_job_file(pdf_fd_, false);
}

Result<void> JobDirectory::begin_job() {
    (void)end_job();
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) return fail(DosError::DeviceUnavailable);
    ClockReading t = clock_.now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    cut_short_ = undelivered_ = false;
    auto taken = [&](const std::string& base) {
        for (std::string_view ending : {"", "-PARTIAL", "-UNDELIVERED", "-PARTIAL-UNDELIVERED"})
            for (std::string_view extension : {".PRN", ".PDF"})
                if (name_taken(directory_ / (base + std::string(ending) + std::string(extension)))) return true;
        return false;
    };
    for (int n = 1; n < 100000; ++n) {
        std::string base = "JOB-" + std::string(stamp) + "-" + std::to_string(n);
        if (taken(base)) continue;
        raw_file_.clear();
        pdf_file_.clear();
        auto opened = open_files(base);
        if (opened) return {};
        int err = errno;
        close_files();
        for (const fs::path* p : {&raw_file_, &pdf_file_})
            if (!p->empty()) ::unlink(p->c_str());
        raw_file_.clear();
        pdf_file_.clear();
        if (err != EEXIST) return opened;  // taken between the look and the open: the next N
    }
    return fail(DosError::DeviceUnavailable);
}

Result<void> JobDirectory::write(std::string_view bytes) {
    if (formats_.raw) { TRY(write_open(raw_fd_, bytes, job_file_wait, CanBreak::No)); }
    if (formats_.pdf) {
        if (!pdf_) return fail(DosError::DeviceUnavailable);
        return pdf_->feed(bytes);
    }
    return {};
}

Result<void> JobDirectory::end_job() {
    if (raw_fd_ < 0 && pdf_fd_ < 0) return {};
    Result<void> result;
    if (pdf_) result = pdf_->finish();
    pdf_.reset();
    if (auto r = close_job_file(raw_fd_, true); !r && result) result = r;
    if (auto r = close_job_file(pdf_fd_, true); !r && result) result = r;
    add_to_names(std::string(cut_short_ ? "-PARTIAL" : "") + (undelivered_ ? "-UNDELIVERED" : ""));
    cut_short_ = undelivered_ = false;
    return result;
}

void JobDirectory::add_to_names(std::string_view suffix) {
    if (suffix.empty()) return;
    for (fs::path* p : {&raw_file_, &pdf_file_}) {
        if (p->empty()) continue;
        fs::path named = p->parent_path() / (p->stem().string() + std::string(suffix) + p->extension().string());
        if (rename_no_replace(*p, named)) *p = named;
    }
}

std::vector<fs::path> JobDirectory::kept_files() const {
    std::vector<fs::path> files;
    for (const fs::path* p : {&raw_file_, &pdf_file_})
        if (!p->empty()) files.push_back(*p);
    return files;
}

void JobDirectory::discard() {
    (void)end_job();
    for (fs::path* p : {&raw_file_, &pdf_file_}) {
        if (!p->empty()) ::unlink(p->c_str());
        p->clear();
    }
}

AppendFile::~AppendFile() { (void)close_job_file(fd_, true); }

Result<void> AppendFile::begin_job() {
    (void)close_job_file(fd_, true);
    // Without blocking: a FIFO with no reader would otherwise hold the program in open().
    auto deadline = std::chrono::steady_clock::now() + wait_.timeout;
    for (;;) {
        fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
        if (fd_ >= 0) break;
        if (errno == EINTR) continue;
        if (errno != ENXIO) return fail(printer_open_error(errno));
        // No reader came, or the program was told to end while it waited for one.
        if (std::chrono::steady_clock::now() >= deadline || wait_.stopped()) return fail(DosError::DeviceTimeout);
        ::usleep(10000);
    }
    can_break_ = can_break(fd_);
    // A regular file grows at its end; anything else (a FIFO, a terminal) has no writeback.
    const off_t end = can_break_ == CanBreak::No ? ::lseek(fd_, 0, SEEK_END) : -1;
    writeback_.begin(end >= 0 ? fd_ : -1, end);
    return {};
}

Result<void> AppendFile::write(std::string_view bytes) {
    TRY(write_open(fd_, bytes, wait_, can_break_));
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

Result<void> PrinterDevice::write(std::string_view bytes) { return write_open(fd_, bytes, wait_, CanBreak::Yes); }

Result<void> PrinterDevice::end_job() { return close_job_file(fd_, false); }

}  // namespace orvex
