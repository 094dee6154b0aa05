// export: a folder back out as CSV, in the form import reads.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "folderstore/record_writers.h"
#include "orvexdb/csv_table.h"
#include "orvexdb/folder_commands.h"
#include "orvexdb/folder_import.h"
#include "orvexdb/record_cells.h"

namespace orvex::orvexdb {

using namespace folderstore;

// Builds rows in `out` and passes them to `output` in pieces that end at a row's end. An error
// from `output` stops the export.
Outcome<> export_folder(DataDirectory& dir, std::string_view name, DeletedRecords deleted, const CsvOutput& output) {
    auto folder = TRY(dir.find_folder(name, FolderBytes::Header));

    std::string out;
    std::vector<std::string> cells = field_names(folder);
    const auto kinds = field_kinds(folder);
    cells.emplace_back(date_created_column);
    // The deleted column comes last in the header, so each row below must push its deleted cell
    // after all the others.
    if (deleted == DeletedRecords::Include) cells.emplace_back(deleted_column);
    append_csv_row(out, cells);

    // The records a block at a time, the CSV handed on as it grows: memory stays the same
    // whatever the folder's size. A field too narrow for its number is refused at the first
    // record written, which lies in the first block, before anything has been handed on.
    constexpr std::size_t block = 64 * 1024;
    const auto length = static_cast<std::size_t>(folder.layout.record_length);
    // Taken once, before the file is opened, so records appended during the export are left out.
    const std::int64_t last = folder.record_count();
    int fd = ::open(folder.data_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot read " + folder.data_path.string() + ": " + std::strerror(errno));
    // Closes the file on every return below. It holds the address of fd, which therefore has to be
    // declared before it.
    std::unique_ptr<int, void (*)(int*)> closer(&fd, [](int* f) { ::close(*f); });
    // A whole number of records, and at least one even when a record is longer than a block. With
    // a length of 100 it holds 655 records, 65500 bytes.
    std::string records(std::max(block / length, std::size_t{1}) * length, '\0');
    for (std::int64_t k = 2; k <= last;) {
        // The last round takes what is left: with 1000 records and room for 655, the first round
        // covers records 2 to 656 and the second the remaining 344.
        const auto wanted = std::min<std::int64_t>(last - k + 1, static_cast<std::int64_t>(records.size() / length));
        const auto want_bytes = static_cast<std::size_t>(wanted) * length;
        std::size_t got = 0;
        // pread may return fewer bytes than asked for, so reading goes on from `got` until the
        // block is full or the file ends.
        while (got < want_bytes) {
            auto n = ::pread(fd,
                             records.data() + got,
                             want_bytes - got,
                             static_cast<off_t>((static_cast<std::size_t>(k - 1)) * length + got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail("cannot read " + folder.data_path.string() + ": " + std::strerror(errno));
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        // The buffer is reused, so if the file has become shorter the rest is zeroed; otherwise
        // records of the previous block would be exported again.
        if (got < want_bytes)
            std::fill(records.begin() + static_cast<std::ptrdiff_t>(got),
                      records.begin() + static_cast<std::ptrdiff_t>(want_bytes),
                      '\0');
        for (std::int64_t i = 0; i < wanted; ++i, ++k) {
            std::string_view record = std::string_view(records).substr(static_cast<std::size_t>(i) * length, length);
            bool is_deleted = is_deleted_record(folder.field(record, date_field));
            if (is_deleted && deleted == DeletedRecords::Leave) continue;
            cells.clear();
            TRY(append_record_cells(folder, kinds, record, cells));
            if (deleted == DeletedRecords::Include) cells.push_back(is_deleted ? "yes" : "");
            append_csv_row(out, cells);
            if (out.size() >= block) {
                TRY(output(out));
                out.clear();
            }
        }
    }
    // Also what hands on the header row when the folder has no data records.
    if (!out.empty()) TRY(output(out));
    return {};
}

// Collects the pieces in one string, so here memory does grow with the folder.
Outcome<std::string> export_folder(DataDirectory& dir, std::string_view name, DeletedRecords deleted) {
    std::string csv;
    TRY(export_folder(dir, name, deleted, [&](std::string_view bytes) -> Outcome<> {
        csv += bytes;
        return {};
    }));
    return csv;
}

}  // namespace orvex::orvexdb
