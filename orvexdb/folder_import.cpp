#include "orvexdb/folder_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "folderstore/folder_index.h"
#include "folderstore/memo_alarm.h"
#include "folderstore/record_writers.h"
#include "folderstore/sorted_order.h"
#include "orvexdb/cell_values.h"
#include "orvexdb/converted_source.h"
#include "orvexdb/csv_table.h"
#include "orvexdb/import_plan.h"
#include "orvexdb/text_codec.h"

namespace orvex::orvexdb {

using namespace folderstore;

void add_missing_control_files(const DataDirectory& dir, FileChanges& changes) {
    // A directory being made a data directory also gets the program switcher's ORVEX2, where
    // the easy switcher keeps its programs and lists (without it their lists would land in
    // the data directory itself).
    if (!dir.exists("NC")) changes.make_directory("ORVEX2");
    for (std::string_view name : {"NC", "C2", "CT2", "FOLDER1.IDX", "ALRM"})
        if (!dir.exists(name)) changes.put(std::string(name), "");
}

namespace {

// Where a new folder goes: its number (the next layout of CT2), its data file and the index
// with its name in the first free slot.
struct FolderPlace {
    int number = 0;
    std::string data_name;
    std::string ct2;
    std::string index;  // the new index
};

Outcome<FolderPlace> find_place(const DataDirectory& dir, const std::string& name) {
    FolderPlace place;
    auto index = TRY(dir.index_records());
    if (std::find(index.begin(), index.end(), pad_folder_name(name)) != index.end())
        return fail("folder " + name + " already exists");
    place.data_name = folder_data_file_name(dir.drive_prefix(), name);
    if (dir.exists(place.data_name)) return fail("a data file for " + name + " already exists (" + name + ".F)");
    place.ct2 = TRY(dir.read("CT2"));
    if (place.ct2.size() % layout_record_length != 0)
        return fail("CT2 is damaged: its length " + std::to_string(place.ct2.size()) +
                    " is not a whole number of 88-byte layouts");
    place.number = static_cast<int>(place.ct2.size() / layout_record_length) + 1;
    if (place.number > 9999) return fail("CT2 already holds 9999 folders");
    bool placed = false;
    for (auto& record : index) {
        if (!placed && is_free_slot(record)) {
            record = pad_folder_name(name);
            placed = true;
        }
        place.index += record;
    }
    if (!placed) place.index += pad_folder_name(name);
    return place;
}

// ALRM with a record for every folder up to this one, so none of them reads as zero bytes,
// which would sound its alarm at every pick.
Outcome<std::string> alarms_up_to(const DataDirectory& dir, int number) {
    auto alarms = TRY(dir.read(alarm_file));
    auto want = static_cast<std::size_t>(number) * alarm_record_length;
    if (alarms.size() % alarm_record_length != 0)
        alarms.resize((alarms.size() / alarm_record_length + 1) * alarm_record_length, ' ');
    while (alarms.size() < want) alarms += alarm_record("", no_alarm_time);
    alarms.replace(want - alarm_record_length, alarm_record_length, alarm_record("", no_alarm_time));
    return alarms;
}

std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Counted as list counts them, so the two never disagree about the same folder.
std::string summary(const ImportRequest& request, const ImportPlan& plan, const FolderPlace& place,
                    const std::string& name) {
    const auto values = layout_values(plan);
    std::string out = "folder " + std::to_string(place.number) + " " + name + ": " +
                      std::to_string(plan.records - plan.deleted) + " records (and " + std::to_string(plan.deleted) +
                      " deleted), " + std::to_string(values.number_of_fields) + " fields, record length " +
                      std::to_string(values.record_length);
    if (request.transliteration == Transliteration::Closest)
        out += "; " + counted(static_cast<std::size_t>(plan.transliterated_cells), "cell", "cells") +
               " transliterated to code page 437";
    if (plan.joined_cells > 0)
        out += "; " + counted(static_cast<std::size_t>(plan.joined_cells), "cell", "cells") +
               " of several lines joined into one";
    if (plan.skipped_rows > 0) out += "; " + counted(plan.skipped_rows, "row", "rows") + " of only separators skipped";
    if (request.current == CurrentFolder::MakeCurrent) out += "; now the current folder";
    return out;
}

// The rows' values between the passes, in an unnamed file of the data directory: a file of any
// size imports in the same memory, and nothing is left behind however the import ends.
class KeptRows {
public:
    static Outcome<KeptRows> create(const DataDirectory& dir) {
        std::string pattern = (dir.directory() / ".orvexdb-XXXXXX").string();
        int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return fail("cannot create a file in " + dir.directory().string() + ": " + std::strerror(errno));
        ::unlink(pattern.c_str());
        return KeptRows(fd, dir.directory().string());
    }
    KeptRows(KeptRows&& other) noexcept : fd_(std::exchange(other.fd_, -1)), where_(std::move(other.where_)) {}
    ~KeptRows() {
        if (fd_ >= 0) ::close(fd_);
    }
    Outcome<> add(std::string_view bytes) { return write_all(fd_, bytes, "a file in " + where_); }
    // The rows from the first, read by the source, which takes the file over.
    Outcome<std::unique_ptr<FileSource>> read_back() {
        if (::lseek(fd_, 0, SEEK_SET) != 0)
            return fail("cannot read a file in " + where_ + ": " + std::strerror(errno));
        return FileSource::adopt(std::exchange(fd_, -1), "a file in " + where_);
    }

private:
    KeptRows(int fd, std::string where) : fd_(fd), where_(std::move(where)) {}
    int fd_;
    std::string where_;
};

// The CSV's bytes as UTF-8, from the file and through iconv when an encoding is named.
struct CsvInput {
    std::unique_ptr<FileSource> file;
    std::unique_ptr<ConvertedSource> converted;
    ByteSource& bytes() { return converted ? static_cast<ByteSource&>(*converted) : *file; }
};

Outcome<CsvInput> open_csv(const ImportRequest& request) {
    CsvInput input;
    input.file = TRY(FileSource::open(request.csv_file.string()));
    if (!request.encoding.empty())
        input.converted = TRY(ConvertedSource::open(*input.file, request.encoding, request.csv_file.string()));
    return input;
}

// A header row of values separated by something else than the comma would read as one long
// field name: refused, naming the option, unless the user chose the separator.
Outcome<> check_separator(const ImportRequest& request) {
    if (request.separator) return {};
    auto input = TRY(open_csv(request));
    auto start = TRY(input.bytes().next());
    auto first_line = start.substr(0, start.find_first_of("\r\n"));
    if (first_line.find(',') != std::string_view::npos) return {};
    for (auto [c, option] : {std::pair{';', "';'"}, std::pair{'\t', "tab"}, std::pair{'|', "'|'"}}) {
        if (first_line.find(c) == std::string_view::npos) continue;
        std::string shown = c == '\t' ? "tabs" : "\"" + std::string(1, c) + "\"";
        return fail(request.csv_file.string() + ":1: the header row holds " + shown +
                    " and no comma; if they separate the values, import with --separator " + option);
    }
    return {};
}

}  // namespace

Outcome<char> separator_from_option(std::string_view option) {
    if (option == "tab" || option == "\\t" || option == "\t") return '\t';
    const bool usable = option.size() == 1 && static_cast<unsigned char>(option[0]) > ' ' &&
                        static_cast<unsigned char>(option[0]) < 0x7F && option[0] != '"' &&
                        !std::isalnum(static_cast<unsigned char>(option[0]));
    if (!usable)
        return fail("--separator \"" + std::string(option) +
                    "\": give one character that is not a letter, digit or quote, such as ';' or '|', or tab");
    return option[0];
}

Outcome<std::string> import_folder(DataDirectory& dir, const ImportRequest& request) {
    auto name = TRY(checked_folder_name(request.folder_name));
    auto today = date_created_value(request.today);
    if (!today || today->empty())
        return fail("the date \"" + request.today + "\" for rows without one is not a date of the form " +
                    std::string(date_forms));
    const ValueRules rules{*today, request.transliteration, request.dates, !request.encoding.empty()};
    const CsvOptions options{.separator = request.separator.value_or(','), .parse_ahead = true};
    const auto csv_name = request.csv_file.string();

    TRY(check_separator(request));
    auto kept = TRY(KeptRows::create(dir));
    auto plan = TRY([&]() -> Outcome<ImportPlan> {
        auto csv = TRY(open_csv(request));
        return measure_csv(csv.bytes(), options, rules, csv_name, [&](std::string_view b) { return kept.add(b); });
    }());
    auto place = TRY(find_place(dir, name));
    auto layout = layout_record(layout_values(plan));
    if (auto check = parse_layout_record(place.number, layout); !check)
        return fail("internal error: " + check.error().message);

    auto numbers = TRY(dir.folder_numbers());
    numbers.set(place.number, name);

    FileChanges changes;
    add_missing_control_files(dir, changes);
    // The records go from the kept rows straight into the new data file.
    changes.put_written(place.data_name, [&](const FileChanges::Sink& out) -> Outcome<> {
        auto rows = TRY(kept.read_back());
        return write_records(*rows, plan, header_date_field(place.number), out);
    });
    changes.put(std::string(folder_map_file), numbers.text());
    changes.put("CT2", place.ct2 + layout);
    changes.put(std::string(alarm_file), TRY(alarms_up_to(dir, place.number)));
    changes.put(std::string(folder_index_file), place.index);
    if (dir.exists(sorted_order_file_name(place.number))) changes.remove(sorted_order_file_name(place.number));
    if (request.current == CurrentFolder::MakeCurrent) {
        changes.put("NC", current_folder_record(place.number));
        changes.put("C2", data_file_record(dir.drive_prefix(), name));
    }
    TRY(changes.commit(dir));
    return summary(request, plan, place, name);
}

}  // namespace orvex::orvexdb
