/*
 * Fixed-length record access to host files under small file numbers. Opening a number gives it a
 * descriptor and one record-sized buffer. Reading fills that buffer from the file, writing puts
 * the whole buffer back, and the field calls view or change it in between, by the layout last
 * mapped. To change one field of a record, the order is therefore open, map, read, fill, write.
 * Reads in sequence are served from a block read ahead, which a write discards for all open
 * numbers. Reading, writing and the field calls fail with BadFileNumber on a number that is not
 * open.
 */
#include "platform/recordfile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_filesystem.h"

namespace orvex {

namespace {
constexpr int max_record_length = 32767;  // the largest record the suite's files can declare
// A report reads its data file record after record: one pread of this size then serves the
// records that follow. Reads out of order go straight to the file.
constexpr size_t read_ahead_bytes = 64 * 1024;
}

struct RecordFiles::OpenFile {
    int fd = -1;
    bool writable = true;
    int record_length = 0;
    // Exactly record_length bytes from open to close. It is never resized, so field offsets
    // checked once stay in range.
    std::string buffer;
    struct Field {
        size_t offset, width;
    };
    std::vector<Field> fields;
    // Bytes of the file from cache_offset, as last read ahead; empty when nothing is held.
    std::string cache;
    off_t cache_offset = 0;
    // Starting at 0 makes a first read of record 1 count as in order, so the read-ahead begins at
    // once.
    std::int64_t last_record = 0;  // the record read last, to notice reads in order

    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

RecordFiles::RecordFiles(DosFileSystem& fs) : fs_(fs) {}
// Defaulted here and not in the header, because destroying the unique_ptrs needs the complete
// OpenFile.
RecordFiles::~RecordFiles() = default;

// The number itself is the index into files_, so this check has to come before any lookup there.
static bool valid_number(int n) { return n >= 1 && n <= RecordFiles::max_file_number; }

Result<void> RecordFiles::open(std::string_view dos_name, int file_number, int record_length) {
    if (!valid_number(file_number)) return fail(DosError::BadFileNumber);
    if (files_[file_number]) return fail(DosError::BadFileMode);
    if (record_length < 1 || record_length > max_record_length) return fail(DosError::IllegalFunctionCall);
    auto path = fs_.resolve(dos_name);
    if (!path) return fail(path.error());

    // O_NONBLOCK so that a FIFO or device under a data file's name cannot hang the open;
    // anything but a regular file is refused below.
    bool writable = true;
    // O_CREAT makes a missing file, so opening a new name succeeds with a length of zero.
    int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A read-only file can still be read; a write to it is refused with 70 then.
        fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        writable = false;
    }
    if (fd < 0) return fail(dos_error_from_errno(errno));
    struct stat st;
    // No OpenFile owns the descriptor yet, so it has to be closed by hand on this path.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(DosError::PathFileAccessError);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    auto file = std::make_unique<OpenFile>();
    file->fd = fd;
    file->writable = writable;
    file->record_length = record_length;
    file->buffer.assign(static_cast<size_t>(record_length), '\0');
    files_[file_number] = std::move(file);
    return {};
}

// Lays the fields end to end from the start of the buffer: widths 10 and 5 give offsets 0 and 10.
// The widths may add up to less than the record but not to more. The list is built aside and moved
// in at the end, so a refused mapping leaves the former one in force.
Result<void> RecordFiles::map_fields(int file_number, std::span<const int> widths) {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    OpenFile& f = *files_[file_number];
    std::vector<OpenFile::Field> fields;
    size_t offset = 0;
    for (int w : widths) {
        if (w < 0) return fail(DosError::IllegalFunctionCall);
        if (offset + static_cast<size_t>(w) > f.buffer.size()) return fail(DosError::FieldOverflow);
        fields.push_back({offset, static_cast<size_t>(w)});
        offset += static_cast<size_t>(w);
    }
    f.fields = std::move(fields);
    return {};
}

// Records count from 1: record 3 of length 128 starts at byte 256. The limit is tested by
// division, because the multiplication below could itself overflow.
static Result<off_t> record_offset(std::int64_t record, int record_length) {
    if (record <= 0) return fail(DosError::BadRecordNumber);
    if (record - 1 > std::numeric_limits<off_t>::max() / record_length) return fail(DosError::BadRecordNumber);
    return static_cast<off_t>((record - 1) * record_length);
}

// Reads up to `size` bytes at `offset` into `out`; fewer at the end of the file.
static Result<size_t> pread_full(int fd, char* out, size_t size, off_t offset) {
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::pread(fd, out + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(dos_error_from_errno(errno));
        if (n == 0) break;  // past the end
        got += static_cast<size_t>(n);
    }
    return got;
}

// Fills the buffer from one record. A record partly or wholly past the end of the file is no
// error: the missing bytes become NULs. In a 300-byte file with length 128, record 3 starts at
// 256, gets 44 bytes and 84 NULs.
Result<void> RecordFiles::read(int file_number, std::int64_t record) {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    OpenFile& f = *files_[file_number];
    auto offset = record_offset(record, f.record_length);
    if (!offset) return fail(offset.error());
    const size_t length = f.buffer.size();
    bool in_order = record == f.last_record + 1;
    f.last_record = record;

    // Only the record's first byte has to lie in the block. Reads out of order can use the block
    // too, but do not load a new one.
    bool cached = !f.cache.empty() && *offset >= f.cache_offset &&
                  *offset - f.cache_offset < static_cast<off_t>(f.cache.size());
    if (!cached && in_order && length < read_ahead_bytes) {
        f.cache.resize(read_ahead_bytes);
        auto got = pread_full(f.fd, f.cache.data(), f.cache.size(), *offset);
        // The cache was already resized for the read and holds no valid data after a failure, so
        // it must not stay marked as held.
        if (!got) {
            f.cache.clear();
            return fail(got.error());
        }
        f.cache.resize(*got);
        f.cache_offset = *offset;
        cached = !f.cache.empty();
    }
    // With length 100, record 656 starts at 65500: 36 bytes come from a block loaded at offset 0
    // and the other 64 from the file. A block shorter than read_ahead_bytes had reached the end of
    // the file, so there is nothing more to fetch.
    size_t got = 0;
    if (cached) {
        size_t from = static_cast<size_t>(*offset - f.cache_offset);
        got = std::min(length, f.cache.size() - from);
        std::copy_n(f.cache.begin() + static_cast<std::ptrdiff_t>(from), got, f.buffer.begin());
        // A record that runs past the block is finished from the file.
        if (got < length && f.cache.size() == read_ahead_bytes) {
            auto rest = pread_full(f.fd, f.buffer.data() + got, length - got, *offset + static_cast<off_t>(got));
            if (!rest) return fail(rest.error());
            got += *rest;
        }
    } else {
        auto n = pread_full(f.fd, f.buffer.data(), length, *offset);
        if (!n) return fail(n.error());
        got = *n;
    }
    std::fill(f.buffer.begin() + static_cast<std::ptrdiff_t>(got), f.buffer.end(), '\0');
    return {};
}

// Writes the whole buffer, including bytes no field covers. A record past the end extends the
// file. The caches are dropped before the first byte goes out, so even a write that fails halfway
// leaves no stale block.
Result<void> RecordFiles::write(int file_number, std::int64_t record) {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    OpenFile& f = *files_[file_number];
    auto offset = record_offset(record, f.record_length);
    if (!offset) return fail(offset.error());
    if (!f.writable) return fail(DosError::PermissionDenied);
    // Another file number may hold the same file: no block read ahead survives a write.
    for (auto& open : files_)
        if (open) open->cache.clear();
    size_t put = 0;
    while (put < f.buffer.size()) {
        ssize_t n = ::pwrite(f.fd, f.buffer.data() + put, f.buffer.size() - put, *offset + static_cast<off_t>(put));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(dos_error_from_errno(errno));
        put += static_cast<size_t>(n);
    }
    return {};
}

// A write only hands its bytes to the kernel; this waits until they have reached the storage
// device.
Result<void> RecordFiles::sync(int file_number) {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    if (::fdatasync(files_[file_number]->fd) != 0) return fail(dos_error_from_errno(errno));
    return {};
}

// Field indexes count from 1. The view points into the buffer itself: a later read or fill changes
// what it shows, and closing the file number leaves it dangling.
Result<std::string_view> RecordFiles::field(int file_number, int field_index) const {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    const OpenFile& f = *files_[file_number];
    if (field_index < 1 || static_cast<size_t>(field_index) > f.fields.size())
        return fail(DosError::IllegalFunctionCall);
    const auto& fld = f.fields[static_cast<size_t>(field_index - 1)];
    return std::string_view(f.buffer).substr(fld.offset, fld.width);
}

// Left-justifies the text, cutting what is too long and padding with spaces: "AB" in a field of
// width 5 becomes "AB" and three spaces. The file is unchanged until the record is written.
Result<void> RecordFiles::fill_field(int file_number, int field_index, std::string_view text) {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    OpenFile& f = *files_[file_number];
    if (field_index < 1 || static_cast<size_t>(field_index) > f.fields.size())
        return fail(DosError::IllegalFunctionCall);
    const auto& fld = f.fields[static_cast<size_t>(field_index - 1)];
    size_t n = std::min(text.size(), fld.width);
    std::copy_n(text.begin(), n, f.buffer.begin() + static_cast<std::ptrdiff_t>(fld.offset));
    std::fill_n(f.buffer.begin() + static_cast<std::ptrdiff_t>(fld.offset + n), fld.width - n, ' ');
    return {};
}

// The size is in bytes, not records, and is asked of the host each time, so growth through another
// file number is seen.
Result<std::int64_t> RecordFiles::length(int file_number) const {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    struct stat st;
    if (::fstat(files_[file_number]->fd, &st) != 0) return fail(dos_error_from_errno(errno));
    return static_cast<std::int64_t>(st.st_size);
}

Result<int> RecordFiles::record_length(int file_number) const {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    return files_[file_number]->record_length;
}

bool RecordFiles::is_open(int file_number) const {
    return valid_number(file_number) && files_[file_number] != nullptr;
}

// Destroying the OpenFile closes the descriptor. Buffer changes not yet written are lost, and a
// number out of range or not open is ignored.
void RecordFiles::close(int file_number) {
    if (valid_number(file_number)) files_[file_number].reset();
}

void RecordFiles::close_all() {
    for (auto& f : files_) f.reset();
}

}  // namespace orvex
