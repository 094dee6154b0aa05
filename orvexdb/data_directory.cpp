/*
 * Turns a typed folder name into the bytes of its data file together with its folder number and
 * record layout. find_folder runs the whole path: locate_folder checks the name, looks it up in
 * the index and loads the data file, folder_number works out which record of CT2 describes it, and
 * ct2_layout parses that record. The control files are read from disk again at each call, so no
 * file contents are cached here that a change could make stale.
 */
#include "orvexdb/data_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "folderstore/control_numbers.h"
#include "folderstore/folder_index.h"

namespace orvex::orvexdb {

namespace fs = std::filesystem;
using namespace folderstore;

// The header is record 1, so with records of 100 bytes record 3 starts at byte 200. The layout
// must be filled in first. After a load with FolderBytes::Header, records beyond the loaded start
// come back as zero bytes although the file holds them.
std::string FolderRef::record(std::int64_t k) const {
    auto length = static_cast<std::size_t>(layout.record_length);
    auto at = static_cast<std::size_t>(k - 1) * length;
    std::string r = at < data.size() ? data.substr(at, length) : std::string();
    r.resize(length, '\0');
    return r;
}

// Widths count from 1: with widths 8 and 10, field 3 starts at byte 18. The result is a view into
// the caller's record and must not outlive it.
std::string_view FolderRef::field(std::string_view record, int f) const {
    std::size_t at = 0;
    for (int k = 1; k < f; ++k) at += static_cast<std::size_t>(layout.widths[k]);
    return record.substr(std::min(at, record.size()), static_cast<std::size_t>(layout.widths[f]));
}

namespace {

// Reads from fd into bytes until its end or, with a limit, until limit bytes are in; the string
// grows past its first room only without a limit.
Outcome<std::string> read_from(int fd, const fs::path& path, std::string bytes, std::optional<std::size_t> limit) {
    std::size_t got = 0;
    for (;;) {
        if (limit && got == *limit) break;
        if (got == bytes.size()) bytes.resize(bytes.size() + 65536);  // it grew, or no size was known
        // Cannot be zero at this point, which matters because a read of zero bytes returns 0 and
        // would pass for the end of the file.
        const std::size_t want = (limit ? std::min(*limit, bytes.size()) : bytes.size()) - got;
        auto n = ::read(fd, bytes.data() + got, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before close and the string building, which may change errno.
            int err = errno;
            ::close(fd);
            return fail("cannot read " + path.string() + ": " + std::strerror(err));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    ::close(fd);
    return bytes;
}

}  // namespace

Outcome<std::string> read_whole_file(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot read " + path.string() + ": " + std::strerror(errno));
    // Read into room of the file's size, so that a large CSV is held once and not also in the
    // copy a growing string makes.
    struct stat st;
    // The extra byte leaves room for the read that finds the end: a file of 1000 bytes gets 1001,
    // and once 1000 are in, the next read returns 0 without the string growing. Where no size is
    // known it starts at 65536 and grows.
    const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    return read_from(
        fd, path, std::string(sized ? static_cast<std::size_t>(st.st_size) + 1 : 65536, '\0'), std::nullopt);
}

Outcome<std::string> read_file_start(const fs::path& path, std::size_t bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot read " + path.string() + ": " + std::strerror(errno));
    return read_from(fd, path, std::string(bytes, '\0'), bytes);
}

Outcome<> write_all(int fd, std::string_view bytes, const fs::path& target) {
    while (!bytes.empty()) {
        auto n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno and could repeat forever, so it is reported as EIO.
        if (n <= 0) return fail("cannot write " + target.string() + ": " + std::strerror(n < 0 ? errno : EIO));
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

Outcome<DataDirectory> DataDirectory::open(const fs::path& directory) {
    std::error_code ec;
    auto absolute = fs::canonical(directory, ec);
    if (ec || !fs::is_directory(absolute)) return fail("no such directory: " + directory.string());
    auto files = TRY_MAP(DosFileSystem::from_setting(absolute, std::getenv("ORVEX_DRIVES")),
                         [](DosError e) { return "cannot map the drives: " + std::string(describe(e)); });
    return DataDirectory(absolute, std::move(files));
}

Outcome<fs::path> DataDirectory::host_path(std::string_view dos_name) const {
    return TRY_MAP(fs_.resolve(dos_name), [&](DosError e) {
        return "cannot use the name \"" + std::string(dos_name) + "\": " + std::string(describe(e));
    });
}

bool DataDirectory::exists(std::string_view dos_name) const {
    auto path = fs_.resolve(dos_name);
    return path && fs::exists(*path);
}

Outcome<std::string> DataDirectory::read(std::string_view dos_name) const {
    auto path = TRY(host_path(dos_name));
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::string();
    return read_whole_file(path);
}

std::string DataDirectory::drive_prefix() const {
    auto c2 = current_data_file_name();
    if (c2.size() >= 2 && std::isalpha(static_cast<unsigned char>(c2[0])) && c2[1] == ':')
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c2[0])))) + ":";
    return std::string(1, fs_.current_drive()) + ":";
}

int DataDirectory::current_folder_number() const {
    auto nc = read("NC");
    if (!nc) return 0;
    // An unreadable NC or a value outside 0 to 32767 gives 0, which find_folder refuses because
    // layouts count from 1.
    auto n = whole_number_from_text(nc->substr(0, 4));
    return n < 0 || n > 32767 ? 0 : static_cast<int>(n);
}

std::string DataDirectory::current_data_file_name() const {
    auto c2 = read("C2");
    return c2 ? c2->substr(0, 12) : std::string();
}

Outcome<std::vector<std::string>> DataDirectory::index_records() const {
    auto bytes = TRY(read(folder_index_file));
    std::vector<std::string> records;
    auto count = folder_index_record_count(static_cast<std::int64_t>(bytes.size()));
    for (std::int64_t k = 0; k < count; ++k) records.push_back(bytes.substr(static_cast<std::size_t>(k) * 8, 8));
    return records;
}

std::string header_date_field(int folder_number) {
    std::string field = std::to_string(folder_number);
    field.resize(date_field_width, ' ');
    return field;
}

Outcome<std::string> checked_folder_name(std::string_view name) {
    if (name.empty() || name.size() > 8)
        return fail("a folder name has 1 to 8 characters: \"" + std::string(name) + "\"");
    std::string upper;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-' && c != '_')
            return fail("a folder name holds only letters, digits, \"-\" and \"_\": \"" + std::string(name) + "\"");
        upper += static_cast<char>(std::toupper(u));
    }
    return upper;
}

// The data file decides whether a folder exists; one missing from the index is still returned,
// with index_record 0. The layout is not set here, so record_count(), which divides by the record
// length, record() and field() have to wait for find_folder.
Outcome<FolderRef> DataDirectory::locate_folder(std::string_view typed, FolderBytes bytes) const {
    auto name = TRY(checked_folder_name(typed));
    FolderRef ref;
    ref.name = name;
    auto records = TRY(index_records());
    for (std::size_t k = 0; k < records.size(); ++k)
        if (records[k] == pad_folder_name(name)) {
            ref.index_record = static_cast<std::int64_t>(k) + 1;
            break;
        }
    ref.data_file_name = folder_data_file_name(drive_prefix(), name);
    ref.data_path = TRY(host_path(ref.data_file_name));
    if (!fs::exists(ref.data_path))
        return fail(ref.index_record
                        ? "folder " + name + " has no data file (" + ref.data_path.filename().string() + ")"
                        : "no folder " + name + " here");
    if (bytes == FolderBytes::Whole) {
        ref.data = TRY(read(ref.data_file_name));
        ref.data_length = static_cast<std::int64_t>(ref.data.size());
    } else {
        // The layout is not known yet, so the widest possible record is read. Data records behind
        // a shorter header may come along, and data_length has to come from the file's size
        // instead of from data.
        ref.data = TRY(read_file_start(ref.data_path, static_cast<std::size_t>(widest_record)));
        std::error_code ec;
        auto size = fs::file_size(ref.data_path, ec);
        if (ec) return fail("cannot read " + ref.data_path.string() + ": " + ec.message());
        ref.data_length = static_cast<std::int64_t>(size);
    }
    return ref;
}

Outcome<FolderNumbers> DataDirectory::folder_numbers() const {
    return FolderNumbers::parse(TRY(read(folder_map_file)));
}

int layout_count(std::string_view ct2) { return static_cast<int>(ct2.size() / layout_record_length); }

// number must lie in 1 to layout_count, since substr throws for a start past the end; both callers
// here test the range first.
Result<LayoutValues, LoadError> ct2_layout(std::string_view ct2, int number) {
    return parse_layout_record(
        number, ct2.substr(static_cast<std::size_t>(number - 1) * layout_record_length, layout_record_length));
}

// The length is tested for zero first because the remainder divides by it. With records of 100
// bytes a file of 1000 bytes fits and one of 1050 does not.
bool layout_fits(const FolderRef& folder, const LayoutValues& layout) {
    return layout.record_length > 0 && folder.data_length >= layout.record_length &&
           folder.data_length % layout.record_length == 0;
}

// An entry whose data file is gone no longer holds its number, so that number is free for another
// folder to match.
std::string DataDirectory::other_holder(const FolderNumbers& numbers, int number, std::string_view name) const {
    auto held = numbers.name_of(number);
    if (held.empty() || held == name || !exists(folder_data_file_name(drive_prefix(), held))) return "";
    return held;
}

bool header_names_number(const FolderRef& folder, const LayoutValues& layout, int number) {
    const auto length = static_cast<std::size_t>(layout.record_length);
    if (length == 0 || folder.data_length < layout.record_length) return false;
    std::size_t at = 0;
    for (int k = 1; k <= max_fields; ++k) at += static_cast<std::size_t>(layout.widths[k]);
    // Only inside the header record: behind it lie data records, whose bytes may read as anything.
    if (at + date_field_width > length || folder.data.size() < at + date_field_width) return false;
    // The whole blank-filled field is compared, so the mark of folder 1 does not match that of
    // folder 12.
    return std::string_view(folder.data).substr(at, date_field_width) == header_date_field(number);
}

// Tries the map, then NC for the current folder, then the mark in the header record, and stops at
// the first that answers. The number from NC is returned without a look at its layout, so the
// caller has to check its range.
Outcome<int> DataDirectory::folder_number(const FolderRef& folder, std::string_view ct2) const {
    const auto layouts = layout_count(ct2);
    auto layout = [&](int n) -> std::optional<LayoutValues> {
        // A number out of range and a layout that does not parse both give nullopt, so a damaged
        // record in CT2 is passed over instead of ending the search.
        if (n < 1 || n > layouts) return std::nullopt;
        auto v = ct2_layout(ct2, n);
        return v ? std::optional(*v) : std::nullopt;
    };
    const auto& name = folder.name;
    auto numbers = TRY(folder_numbers());

    // The folders orvexdb made or was told of: the map, as long as the layout fits the file (a
    // stale entry, of a folder deleted and made again by the suite, is passed over).
    if (auto n = numbers.number_of(name)) {
        if (auto v = layout(*n); v && layout_fits(folder, *v)) return *n;
    }
    // The current folder: the suite's own relation, NC beside C2.
    auto c2 = current_data_file_name();
    if (c2.size() == 12 && pad_folder_name(name) == c2.substr(2, 8)) return current_folder_number();

    // A folder an earlier orvexdb made (no map then), or one the folder tool renamed since: the
    // number in its header record, taken only when one layout alone can be its layout. A layout
    // that the map gives to another folder still there is not this one's, and a layout whose
    // record length does not divide the file is not the file's.
    std::vector<int> candidates;
    // The search goes on after a match, since a second one makes the answer ambiguous: if 3 and 5
    // both match, the message says "3 or 5".
    for (int n = 1; n <= layouts; ++n) {
        if (!other_holder(numbers, n, name).empty()) continue;
        if (auto v = layout(n); v && layout_fits(folder, *v) && header_names_number(folder, *v, n))
            candidates.push_back(n);
    }
    const std::string fix = "name its layout with `orvexdb number " + name + " N` (N its record in CT2)";
    if (candidates.size() == 1) return candidates.front();
    if (candidates.size() > 1) {
        std::string list;
        for (int n : candidates) list += (list.empty() ? "" : " or ") + std::to_string(n);
        return fail("folder " + name + " could be folder " + list + " by its header record: " + fix);
    }
    return fail("cannot tell which layout in CT2 belongs to folder " + name +
                " (it was not made by orvexdb and is not the current folder): " + fix);
}

Outcome<FolderRef> DataDirectory::find_folder(std::string_view typed, FolderBytes bytes) const {
    auto ref = TRY(locate_folder(typed, bytes));
    auto ct2 = TRY(read("CT2"));
    const auto layouts = layout_count(ct2);
    ref.number = TRY(folder_number(ref, ct2));
    // NC can give 0 or a number beyond CT2, and ct2_layout must not be called with either.
    if (ref.number < 1 || ref.number > layouts)
        return fail("folder " + ref.name + " is folder " + std::to_string(ref.number) +
                    ", for which CT2 holds no layout");
    ref.layout = TRY_MAP(ct2_layout(ct2, ref.number),
                         [&](const LoadError& e) { return "folder " + ref.name + ": " + e.message; });
    // The current folder gets here without layout_fits, so the header record is checked for now.
    // Bytes after the last full record are not refused; record_count() leaves them out.
    if (ref.data_length < ref.layout.record_length)
        return fail("folder " + ref.name + ": its data file holds no header record");
    return ref;
}

}  // namespace orvex::orvexdb
