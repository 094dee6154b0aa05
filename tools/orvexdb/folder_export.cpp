// export: a folder back out as CSV, in the form import reads.

#include <charconv>

#include "folderstore/record_writers.h"
#include "platform/numbers/dos_numbers.h"
#include "tools/orvexdb/csv_table.h"
#include "tools/orvexdb/folder_commands.h"
#include "tools/orvexdb/folder_import.h"
#include "tools/orvexdb/text_codec.h"

namespace orvex::orvexdb {

using namespace folderstore;

namespace {

// Stored text without its fill (trailing blanks, and the zero bytes of a short record).
std::string shown_text(std::string_view stored) {
    // The length 2 is needed because the zero byte would otherwise end the set after the blank.
    // "AB", two blanks and a zero byte give "AB"; leading blanks stay, and a field of nothing but
    // fill gives an empty cell.
    auto end = stored.find_last_not_of(std::string_view(" \0", 2));
    return cp437_to_utf8(stored.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// The shortest text that reads back as the same double.
std::string number_text(double value) {
    // The shortest form of a double takes at most 24 characters, so 64 is ample. The result does
    // not depend on the locale: 0.5 is always written with a point.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

// Record 1 holds the column names and also decides each field's kind; data starts at record 2. The
// CSV is built in memory, so a failure returns no partial text.
Outcome<std::string> export_folder(DataDirectory& dir, std::string_view name, DeletedRecords deleted) {
    auto folder = TRY(dir.find_folder(name));
    const int fields = folder.layout.number_of_fields;
    auto header_record = folder.record(1);

    std::string out;
    std::vector<std::string> cells;
    std::vector<FieldKind> kinds;
    // Fields count from 1 but `kinds` from 0, hence the f - 1 when it is read below.
    for (int f = 1; f <= fields; ++f) {
        auto stored = folder.field(header_record, f);
        cells.push_back(shown_text(stored));
        kinds.push_back(field_kind(stored));
    }
    cells.emplace_back(date_created_column);
    // This column must appear under the same condition as its cell in the loop below, or rows and
    // header would differ in length.
    if (deleted == DeletedRecords::Include) cells.emplace_back(deleted_column);
    append_csv_row(out, cells);

    for (std::int64_t k = 2; k <= folder.record_count(); ++k) {
        auto record = folder.record(k);
        // Deletion is marked in the date field itself, which is why no other field is looked at.
        bool is_deleted = is_deleted_record(folder.field(record, date_field));
        if (is_deleted && deleted == DeletedRecords::Leave) continue;
        cells.clear();
        for (int f = 1; f <= fields; ++f) {
            auto stored = folder.field(record, f);
            if (kinds[static_cast<std::size_t>(f - 1)] == FieldKind::Text) {
                cells.push_back(shown_text(stored));
                continue;
            }
            auto value = decode_double(stored);
            if (!value)
                return fail("folder " + folder.name + ": field " + std::to_string(f) + " \"" +
                                       shown_text(folder.field(header_record, f)) +
                                       "\" is narrower than the 8 bytes of a number");
            cells.push_back(number_text(*value));
        }
        auto date = folder.field(record, date_field);
        // A deleted record's date field carries the mark, so its date has to be extracted rather
        // than shown as stored.
        cells.push_back(is_deleted ? cp437_to_utf8(date_of_deleted_record(date)) : shown_text(date));
        if (deleted == DeletedRecords::Include) cells.push_back(is_deleted ? "yes" : "");
        append_csv_row(out, cells);
    }
    return out;
}

}  // namespace orvex::orvexdb
