// The six load steps of the current folder, with the checks that keep a damaged NC, C2, CT2 or
// data file from sending a program into reads it cannot survive or a loop of restarts.

#include "folderstore/folder_layout.h"

#include <algorithm>
#include <sstream>

#include "folderstore/control_numbers.h"
#include "platform/files/directory_lock.h"
#include "platform/files/dos_filesystem.h"

namespace orvex::folderstore {

namespace {

// One line of a message from its pieces (g++ 12 has no std::format).
template <class... Parts>
std::string line(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// reportgen keeps folder numbers, widths and record lengths as 16-bit integers.
constexpr std::int64_t largest_16_bit = 32767;

LoadError problem(LoadProblem p, std::string message) {
    return LoadError{p, DosError::DeviceIoError, std::move(message)};
}

LoadError file_error(DosError e, std::string_view file, std::string_view what) {
    return LoadError{
        LoadProblem::FileError, e, line("Cannot ", what, " ", file, ": ", describe(e), " (error ", number(e), ")")};
}

// The map TRY_MAP takes for a file step: its DOS error told with the file and the step.
auto fail_on(std::string_view file, std::string_view what) {
    return [file, what](DosError e) { return file_error(e, file, what); };
}

std::string trimmed(std::string_view s) {
    auto end = s.find_last_not_of(' ');
    return std::string(s.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

bool names_nothing(std::string_view c2) {
    if (c2.size() < 3) return true;
    auto name = c2.substr(2, c2.size() >= 4 ? c2.size() - 4 : 0);
    return name.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

}  // namespace

std::string FolderLayout::folder_name() const {
    if (data_file_name.size() <= 4) return "";
    return trimmed(std::string_view(data_file_name).substr(2, data_file_name.size() - 4));
}

std::string FolderLayout::drive_prefix() const { return data_file_name.substr(0, 2); }

std::string FolderLayout::short_data_file_name() const {
    if (data_file_name.size() <= 4) return data_file_name;
    return drive_prefix() + folder_name() + data_file_name.substr(data_file_name.size() - 2);
}

Result<LayoutValues, LoadError> parse_layout_record(int folder_number, std::string_view record) {
    auto field = [&](int k) {  // k = 1..22: 20 widths, record length, number of fields
        auto at = static_cast<std::size_t>(k - 1) * 4;
        return at < record.size() ? record.substr(at, 4) : std::string_view();
    };
    LayoutValues v;
    auto fields = whole_number_from_text(field(22));
    if (fields < 0 || fields > max_fields)
        return fail(problem(LoadProblem::TooManyFields,
                            line("Folder ", folder_number, " has ", fields, " fields in CT2; a folder has 0 to 20")));
    v.number_of_fields = static_cast<int>(fields);

    std::int64_t sum = date_field_width;
    for (int k = 1; k <= max_fields; ++k) {
        auto w = whole_number_from_text(field(k));
        if (w < 0 || w > largest_16_bit)
            return fail(problem(LoadProblem::BadWidth,
                                line("Folder ", folder_number, " gives field ", k, " a width of ", w, " in CT2")));
        v.widths[k] = static_cast<int>(w);
        sum += w;
    }
    v.widths[date_field] = date_field_width;

    auto length = whole_number_from_text(field(21));
    if (length < 1 || length > largest_16_bit)
        return fail(problem(LoadProblem::BadRecordLength,
                            line("Folder ", folder_number, " has a record length of ", length, " in CT2")));
    if (length < sum)
        return fail(problem(LoadProblem::RecordLengthTooSmall,
                            line("Folder ",
                                 folder_number,
                                 ": record length ",
                                 length,
                                 " in CT2 is below its widths plus 10 (",
                                 sum,
                                 ")")));
    v.record_length = static_cast<int>(length);
    return v;
}

namespace {

// Steps 3 and 4 on an open file 2: the whole CT2 record of the folder, or why there is none.
Result<LayoutValues, LoadError> read_layout(RecordFiles& records, int folder_number) {
    using namespace file_number;
    auto length = TRY_MAP(records.length(layouts), fail_on("CT2", "read"));
    auto have = length / layout_record_length;  // a partial last record holds no layout
    if (folder_number < 1 || folder_number > have)
        return fail(
            problem(LoadProblem::NoCurrentFolder,
                    folder_number < 1
                        ? line("No current folder: NC holds folder number ", folder_number)
                        : line("No layout for folder ", folder_number, " in CT2, which holds ", have, " folders")));
    TRY_MAP(records.read(layouts, folder_number), fail_on("CT2", "read"));
    std::string record;
    for (int k = 1; k <= 22; ++k) {
        auto f = TRY_MAP(records.field(layouts, k), fail_on("CT2", "read"));
        record += f;
    }
    return parse_layout_record(folder_number, record);
}

Result<void> map_ct2(RecordFiles& records) {
    std::array<int, 22> widths;
    widths.fill(4);
    return records.map_fields(file_number::layouts, widths);
}

// Record 1 of a control file of one field `width` bytes wide, read on file 3.
Result<std::string, LoadError> read_control_record(RecordFiles& records, std::string_view file, int width) {
    using file_number::control;
    const int widths[] = {width};
    records.close(control);
    TRY_MAP(records.open(file, control, width, RecordFiles::OpenFor::Reading), fail_on(file, "open"));
    TRY_MAP(records.map_fields(control, widths), fail_on(file, "read"));
    TRY_MAP(records.read(control, 1), fail_on(file, "read"));
    return std::string(TRY_MAP(records.field(control, 1), fail_on(file, "read")));
}

}  // namespace

Result<FolderLayout, LoadError> load_current_folder(RecordFiles& records) {
    // NC, C2, CT2 and the data file as one state: a command changing several of them waits, and
    // one under way is waited for (only its moves, a few milliseconds).
    auto hold = DirectoryLock::take(records.file_system().current_host_directory(), DirectoryLock::Mode::Shared);
    // Step 1: NC.
    auto folder = whole_number_from_text(TRY(read_control_record(records, "NC", 4)));
    // Beyond 16 bits no CT2 record can exist for it; keep it printable and out of range.
    const int folder_number = static_cast<int>(std::clamp<std::int64_t>(folder, -1, largest_16_bit + 1));

    // Step 2: C2.
    auto data_file_name = TRY(read_control_record(records, "C2", 12));
    return load_folder(records, folder_number, data_file_name);
}

Result<FolderLayout, LoadError> load_folder(RecordFiles& records, int folder_number, std::string_view data_file_name) {
    using namespace file_number;
    FolderLayout layout;
    layout.folder_number = folder_number;
    layout.data_file_name = std::string(data_file_name);

    // Steps 3 and 4: CT2.
    records.close(control);
    TRY_MAP(records.open("CT2", layouts, layout_record_length, RecordFiles::OpenFor::Reading), fail_on("CT2", "open"));
    TRY_MAP(map_ct2(records), fail_on("CT2", "read"));
    auto values = TRY(read_layout(records, layout.folder_number));
    layout.number_of_fields = values.number_of_fields;
    layout.record_length = values.record_length;
    layout.widths = values.widths;

    // Step 5: the data file under the name C2 gives.
    if (names_nothing(layout.data_file_name))
        return fail(problem(LoadProblem::NoDataFileName, "C2 names no data file for the current folder"));
    auto data_name = layout.short_data_file_name();
    TRY_MAP(records.open(layout.data_file_name, data, layout.record_length, RecordFiles::OpenFor::Reading),
            fail_on(data_name, "open"));
    std::array<int, 21> widths;
    for (int k = 1; k <= date_field; ++k) widths[k - 1] = layout.widths[k];
    TRY_MAP(records.map_fields(data, widths), fail_on(data_name, "read"));

    // Step 6: the header record and the record count.
    auto length = TRY_MAP(records.length(data), fail_on(data_name, "read"));
    // A file that is not there reads as empty; the user needs to hear that it is gone.
    if (records.is_missing(data))
        return fail(problem(LoadProblem::NoHeaderRecord, line("Data file ", data_name, " is missing")));
    if (length < layout.record_length)
        return fail(problem(LoadProblem::NoHeaderRecord,
                            line("Data file ",
                                 data_name,
                                 " holds no header record (",
                                 length,
                                 " bytes, record length ",
                                 layout.record_length,
                                 ")")));
    TRY_MAP(records.read(data, 1), fail_on(data_name, "read"));
    layout.record_count = length / layout.record_length;
    for (int k = 1; k <= date_field; ++k) {
        auto name = TRY_MAP(records.field(data, k), fail_on(data_name, "read"));
        layout.field_names[k] = std::string(name);
    }
    return layout;
}

}  // namespace orvex::folderstore
