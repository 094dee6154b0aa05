#pragma once
// Record files under file numbers 1-5: fixed-length records over a field map, as the suite's
// programs read and write their files. Reads past the end give zero bytes and never extend the
// file; writes grow it. Every length and record number is checked against the data.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace orvex {

class DosFileSystem;

class RecordFiles {
public:
    static constexpr int max_file_number = 5;

    explicit RecordFiles(DosFileSystem& fs);
    ~RecordFiles();
    RecordFiles(const RecordFiles&) = delete;
    RecordFiles& operator=(const RecordFiles&) = delete;

    // Writing: a missing file is created empty (upper-case name). Reading: a program that
    // only reads a file leaves nothing behind, so a missing file reads as an empty one (zero
    // bytes, length 0) and is not created; writes to it are refused with 70.
    enum class OpenFor { Writing, Reading };
    // Opens under a file number 1-5. A number already open is error 54 (bad file mode); a
    // record length below 1 is 5.
    Result<void> open(std::string_view dos_name, int file_number, int record_length,
                      OpenFor purpose = OpenFor::Writing);
    // Maps fields, widths in order, from the record buffer's first byte (50 if they overflow it).
    Result<void> map_fields(int file_number, std::span<const int> widths);
    // Record k from 1; 0 or less is 63. Bytes past the end of the file read as zero.
    Result<void> read(int file_number, std::int64_t record);
    // The same record's bytes where they lie, without a copy into the record buffer (which
    // keeps what it held). The view lasts until the next read, write or close of the file
    // number.
    Result<std::string_view> read_in_place(int file_number, std::int64_t record);
    // Records `first` onward where they lie together, for a reader of a whole file of small
    // records: at least record `first` and at most `count` records, as many as are held in one
    // run (each of the buffer's length; the last may be zero-filled past the end of the
    // file). The view lasts as read_in_place's does.
    Result<std::string_view> read_run_in_place(int file_number, std::int64_t first, std::int64_t count);
    Result<void> write(int file_number, std::int64_t record);
    // Makes what was written durable (fdatasync) before the caller's next step.
    Result<void> sync(int file_number);
    // Cuts the file back to `length` bytes (never grows it), as a writer puts a file back as
    // it was when a record it added could not be written whole.
    Result<void> truncate(int file_number, std::int64_t length);

    // Field i (from 1) of the record buffer, bytes as they stand (zero bytes included). The
    // view is of the buffer itself: it shows each record read after it, until the file number
    // is closed or its fields are mapped again.
    Result<std::string_view> field(int file_number, int field_index) const;
    // Fill field left-justified: blank-padded or cut on the right.
    Result<void> fill_field(int file_number, int field_index, std::string_view text);
    Result<std::int64_t> length(int file_number) const;
    Result<int> record_length(int file_number) const;
    bool is_open(int file_number) const;
    // Opened for reading under a name no file has: it reads as empty, but nothing is there.
    bool is_missing(int file_number) const;

    void close(int file_number);
    void close_all();

    // What length() reports, from the host's length of the open file. Empty is the host's
    // own; tests and fuzzing put in a file far longer than the bytes it holds (a sparse data
    // file of hundreds of gigabytes) without writing one.
    using LengthCall = std::function<std::int64_t(int file_number, std::int64_t host_length)>;
    void set_length_call(LengthCall call) { length_call_ = std::move(call); }

    // The drives and directories the files are found through.
    const DosFileSystem& file_system() const { return fs_; }

private:
    struct OpenFile;
    static Result<const char*> fetch(OpenFile& f, std::int64_t record);
    [[gnu::noinline]] static Result<const char*> fetch_from_file(OpenFile& f, std::int64_t record);
    DosFileSystem& fs_;
    std::array<std::unique_ptr<OpenFile>, max_file_number + 1> files_;
    LengthCall length_call_;
};

}  // namespace orvex
