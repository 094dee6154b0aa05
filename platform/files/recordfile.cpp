#include "platform/files/recordfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/dos_filesystem.h"

namespace orvex {

namespace {
constexpr int max_record_length = 32767;  // the largest record the suite's files can declare
// A report reads its data file record after record: one pread of the whole records that fit
// in this many bytes then serves the records that follow (32 KiB: as fast as larger blocks,
// and less memory). Reads out of order go straight to the file.
constexpr size_t read_ahead_bytes = 32 * 1024;
// A report in the folder's sorted order reads its records out of order, one pread each. A
// folder that has a sorted order holds at most 9,998 records, so once reads out of order keep
// missing the block, a file of up to this many bytes is read whole and served from memory.
constexpr size_t whole_file_bytes = 4 * 1024 * 1024;
constexpr int misses_before_whole_file = 8;
}  // namespace

struct RecordFiles::OpenFile {
    int fd = -1;
    bool writable = true;
    int record_length = 0;
    std::string buffer;
    struct Field {
        size_t offset, width;
    };
    std::vector<Field> fields;
    // Bytes of the file from cache_offset, as last read ahead; cache_size 0 when nothing is
    // held. Allocated at the first read ahead and never filled beyond what the file gave, so
    // the small control files cost no memory for it.
    std::unique_ptr<char[]> cache;
    size_t cache_capacity = 0;
    size_t cache_size = 0;
    off_t cache_offset = 0;
    bool cache_whole = false;  // the cache holds the whole file: nothing past it is there
    int misses = 0;            // reads out of order that went straight to the file
    // The record read last straight from the file, so that one record read again and again
    // between reads in order (a report's header record at every page) is read once.
    std::string direct;
    std::int64_t direct_record = 0;  // 0: none held
    std::string filled;              // a record the file holds in part or not at all, zero-filled
    std::int64_t last_record = 0;    // the record read last, to notice reads in order
    // The record after the one read last through the block: a header record read between two
    // records of a report does not break the run.
    std::int64_t block_next = 0;

    void forget_reads() {
        cache_size = 0;
        cache_whole = false;
        misses = 0;
        direct_record = 0;
    }
    char* cache_of(size_t bytes) {
        if (cache_capacity < bytes) {
            cache = std::make_unique_for_overwrite<char[]>(bytes);
            cache_capacity = bytes;
        }
        return cache.get();
    }
    // The same for a file read whole: its fresh pages are mapped in one call before the read,
    // which costs half as much again when the read takes a fault at every page it copies to.
    char* cache_of_populated(size_t bytes) {
        const bool fresh = cache_capacity < bytes;
        char* at = cache_of(bytes);
        if (fresh) populate(at, bytes);
        return at;
    }
    static void populate(char* at, size_t bytes) {
        const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
        const uintptr_t first = (reinterpret_cast<uintptr_t>(at) + page - 1) & ~(page - 1);
        const uintptr_t end = (reinterpret_cast<uintptr_t>(at) + bytes) & ~(page - 1);
        // Only a speed-up: a kernel without it faults the pages in as the read fills them.
        if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    }

    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

RecordFiles::RecordFiles(DosFileSystem& fs) : fs_(fs) {}
RecordFiles::~RecordFiles() = default;

static bool valid_number(int n) { return n >= 1 && n <= RecordFiles::max_file_number; }

Result<void> RecordFiles::open(std::string_view dos_name, int file_number, int record_length, OpenFor purpose) {
    if (!valid_number(file_number)) return fail(DosError::BadFileNumber);
    if (files_[file_number]) return fail(DosError::BadFileMode);
    if (record_length < 1 || record_length > max_record_length) return fail(DosError::IllegalFunctionCall);
    auto path = TRY(fs_.resolve(dos_name));

    // O_NONBLOCK so that a FIFO or device under a data file's name cannot hang the open;
    // anything but a regular file is refused below.
    bool writable = purpose == OpenFor::Writing;
    int fd = writable ? ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666)
                      : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    int err = errno;
    auto keep = [&](int descriptor, bool can_write) -> Result<void> {
        auto file = std::make_unique<OpenFile>();
        file->fd = descriptor;
        file->writable = can_write;
        file->record_length = record_length;
        file->buffer.assign(static_cast<size_t>(record_length), '\0');
        files_[file_number] = std::move(file);
        return {};
    };
    if (fd < 0 && !writable && err == ENOENT) return keep(-1, false);  // no descriptor: an empty file
    if (fd < 0 && writable && (err == EACCES || err == EROFS || err == EPERM)) {
        // A read-only file can still be read; a write to it is refused with 70 then. A file
        // that is missing in a directory that takes no new file keeps the first error.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0 && errno != ENOENT) err = errno;
        writable = false;
    }
    if (fd < 0) return fail(dos_error_from_errno(err));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(DosError::PathFileAccessError);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return keep(fd, writable);
}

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

static Result<off_t> record_offset(std::int64_t record, int record_length) {
    if (record <= 0) return fail(DosError::BadRecordNumber);
    off_t offset;  // checked without a division: this runs for every record a report reads
    if (__builtin_mul_overflow(record - 1, record_length, &offset)) return fail(DosError::BadRecordNumber);
    return offset;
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

// Record `record` of `f` where its bytes lie: in the block or the whole file held, in the
// record read last straight from the file, or (a record the file holds only in part, or not
// at all) zero-filled in a record of its own.
Result<const char*> RecordFiles::fetch(OpenFile& f, std::int64_t record) {
    // A record the block holds whole: the case of nearly every read of a report.
    off_t offset;
    if (record > 0 && !__builtin_mul_overflow(record - 1, f.record_length, &offset) && f.cache_size > 0 &&
        offset >= f.cache_offset && static_cast<size_t>(offset - f.cache_offset) + f.buffer.size() <= f.cache_size) {
        f.last_record = record;
        f.block_next = record + 1;
        return f.cache.get() + (offset - f.cache_offset);
    }
    return fetch_from_file(f, record);
}

Result<const char*> RecordFiles::fetch_from_file(OpenFile& f, std::int64_t record) {
    const off_t offset = TRY(record_offset(record, f.record_length));
    const size_t length = f.buffer.size();
    if (f.fd < 0) {  // a missing file opened for reading
        f.filled.assign(length, '\0');
        return f.filled.data();
    }
    const bool in_order = record == f.last_record + 1 || record == f.block_next;
    f.last_record = record;

    bool cached = f.cache_size > 0 && offset >= f.cache_offset &&
                  offset - f.cache_offset < static_cast<off_t>(f.cache_size);
    bool past_the_end = f.cache_whole && !cached;  // nothing there
    if (!cached && !past_the_end && !in_order && record != f.direct_record && ++f.misses >= misses_before_whole_file) {
        struct stat st;
        if (::fstat(f.fd, &st) == 0 && st.st_size > 0 && static_cast<size_t>(st.st_size) <= whole_file_bytes) {
            const auto size = static_cast<size_t>(st.st_size);
            auto got = pread_full(f.fd, f.cache_of_populated(size), size, 0);
            if (!got) {
                f.forget_reads();
                return fail(got.error());
            }
            f.cache_size = *got;
            f.cache_offset = 0;
            f.cache_whole = true;
            cached = offset < static_cast<off_t>(f.cache_size);
            past_the_end = !cached;
        }
    }
    if (!cached && !past_the_end && in_order && length < read_ahead_bytes) {
        const size_t wanted = read_ahead_bytes / length * length;  // whole records
        auto got = pread_full(f.fd, f.cache_of(read_ahead_bytes), wanted, offset);
        if (!got) {
            f.forget_reads();
            return fail(got.error());
        }
        f.cache_size = *got;
        f.cache_offset = offset;
        cached = f.cache_size > 0;
        past_the_end = !cached;
    }
    size_t got = 0;
    if (cached) {
        f.block_next = record + 1;
        const size_t from = static_cast<size_t>(offset - f.cache_offset);
        const char* bytes = f.cache.get() + from;
        // A block holds whole records, so a record it holds only in part ends with the file.
        if (f.cache_size - from >= length) return bytes;
        got = f.cache_size - from;
        f.filled.assign(bytes, got);
    } else if (record == f.direct_record) {
        return f.direct.data();
    } else if (!past_the_end) {
        f.direct.resize(length);
        f.direct_record = 0;
        const size_t n = TRY(pread_full(f.fd, f.direct.data(), length, offset));
        if (n < length) std::memset(f.direct.data() + n, 0, length - n);
        f.direct_record = record;
        return f.direct.data();
    }
    f.filled.resize(got);
    f.filled.resize(length, '\0');
    return f.filled.data();
}

Result<void> RecordFiles::read(int file_number, std::int64_t record) {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    OpenFile& f = *files_[file_number];
    const char* bytes = TRY(fetch(f, record));
    std::memcpy(f.buffer.data(), bytes, f.buffer.size());
    return {};
}

Result<std::string_view> RecordFiles::read_in_place(int file_number, std::int64_t record) {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    OpenFile& f = *files_[file_number];
    const char* bytes = TRY(fetch(f, record));
    return std::string_view(bytes, f.buffer.size());
}

Result<std::string_view> RecordFiles::read_run_in_place(int file_number, std::int64_t first, std::int64_t count) {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    OpenFile& f = *files_[file_number];
    const char* bytes = TRY(fetch(f, first));
    const size_t length = f.buffer.size();
    size_t records = 1;
    const char* block = f.cache.get();
    if (block && bytes >= block && bytes < block + f.cache_size) {
        // Held in the block: the whole records that follow it there are read along.
        const size_t held = (f.cache_size - static_cast<size_t>(bytes - block)) / length;
        records = std::clamp<size_t>(held, 1, static_cast<size_t>(std::max<std::int64_t>(count, 1)));
        f.last_record = first + static_cast<std::int64_t>(records) - 1;
        f.block_next = f.last_record + 1;
    }
    return std::string_view(bytes, records * length);
}

Result<void> RecordFiles::write(int file_number, std::int64_t record) {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    OpenFile& f = *files_[file_number];
    auto offset = TRY(record_offset(record, f.record_length));
    if (!f.writable) return fail(DosError::PermissionDenied);
    // Another file number may hold the same file: no block read ahead survives a write.
    for (auto& open : files_)
        if (open) open->forget_reads();
    size_t put = 0;
    while (put < f.buffer.size()) {
        ssize_t n = ::pwrite(f.fd, f.buffer.data() + put, f.buffer.size() - put, offset + static_cast<off_t>(put));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(dos_error_from_errno(errno));
        put += static_cast<size_t>(n);
    }
    return {};
}

Result<void> RecordFiles::sync(int file_number) {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    if (files_[file_number]->fd >= 0 && ::fdatasync(files_[file_number]->fd) != 0)
        return fail(dos_error_from_errno(errno));
    return {};
}

Result<void> RecordFiles::truncate(int file_number, std::int64_t length) {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    OpenFile& f = *files_[file_number];
    if (!f.writable) return fail(DosError::PermissionDenied);
    struct stat st;
    if (::fstat(f.fd, &st) != 0) return fail(dos_error_from_errno(errno));
    if (length < 0 || length >= st.st_size) return {};
    for (auto& open : files_)
        if (open) open->forget_reads();
    if (::ftruncate(f.fd, static_cast<off_t>(length)) != 0) return fail(dos_error_from_errno(errno));
    return {};
}

Result<std::string_view> RecordFiles::field(int file_number, int field_index) const {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    const OpenFile& f = *files_[file_number];
    if (field_index < 1 || static_cast<size_t>(field_index) > f.fields.size())
        return fail(DosError::IllegalFunctionCall);
    const auto& fld = f.fields[static_cast<size_t>(field_index - 1)];
    return std::string_view(f.buffer).substr(fld.offset, fld.width);
}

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

Result<std::int64_t> RecordFiles::length(int file_number) const {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    struct stat st {};
    if (files_[file_number]->fd >= 0 && ::fstat(files_[file_number]->fd, &st) != 0)
        return fail(dos_error_from_errno(errno));
    auto host_length = static_cast<std::int64_t>(st.st_size);
    return length_call_ ? length_call_(file_number, host_length) : host_length;
}

Result<int> RecordFiles::record_length(int file_number) const {
    if (!is_open(file_number)) return fail(DosError::BadFileNumber);
    return files_[file_number]->record_length;
}

bool RecordFiles::is_open(int file_number) const { return valid_number(file_number) && files_[file_number] != nullptr; }

bool RecordFiles::is_missing(int file_number) const { return is_open(file_number) && files_[file_number]->fd < 0; }

void RecordFiles::close(int file_number) {
    if (valid_number(file_number)) files_[file_number].reset();
}

void RecordFiles::close_all() {
    for (auto& f : files_) f.reset();
}

}  // namespace orvex
