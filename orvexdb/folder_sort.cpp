// sort: the sorted-order file the report program reads when the user asks for presorted
// records. Every data record gets its place, deleted ones too, so the file always covers the
// folder; the report loops skip deleted records themselves.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "folderstore/record_writers.h"
#include "folderstore/sorted_order.h"
#include "platform/numbers/dos_numbers.h"
#include "orvexdb/folder_commands.h"
#include "orvexdb/file_changes.h"
#include "orvexdb/folder_import.h"
#include "orvexdb/sort_memory.h"
#include "orvexdb/text_codec.h"

namespace orvex::orvexdb {

using namespace folderstore;

// Makes comparisons ignore case and trailing blanks; a string of blanks only becomes empty.
std::string upper_trimmed(std::string_view s) {
    auto end = s.find_last_not_of(' ');
    std::string out(s.substr(0, end == std::string_view::npos ? 0 : end + 1));
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// Dates Created in the "mm-dd-yyyy" form sort by year, month and day.
std::string date_key(std::string_view stored) {
    // Puts the year first so that plain text comparison orders by time: "03-07-1999" becomes
    // "19990307". Text of another shape is compared as it stands.
    auto t = upper_trimmed(stored);
    if (t.size() == 10 && t[2] == '-' && t[5] == '-') return t.substr(6, 4) + t.substr(0, 2) + t.substr(3, 2);
    return t;
}

}  // namespace

// Tries the typed text as a number first, then as a name from the header record. A field whose
// name is itself a valid field number can thus be reached only by its own number.
Outcome<int> field_number(const FolderRef& folder, std::string_view field) {
    auto header = folder.record(1);
    bool digits = !field.empty() && std::all_of(field.begin(), field.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    if (digits) {
        // More than three digits become 0, which is no field, so stoi cannot overflow and a field
        // named "1998" can still be found by name below.
        int n = field.size() > 3 ? 0 : std::stoi(std::string(field));
        if ((n >= 1 && n <= folder.layout.number_of_fields) || n == date_field) return n;
    }
    // Converted because the header's names are compared in code page 437. Text that cannot be
    // converted matches no name and ends in one of the errors below.
    auto wanted = utf8_to_cp437(field);
    if (wanted) {
        auto key = upper_trimmed(*wanted);
        // The lowest field wins when two names are alike, and a field called Date Created comes
        // before the built-in one.
        for (int f = 1; f <= folder.layout.number_of_fields; ++f)
            if (upper_trimmed(folder.field(header, f)) == key) return f;
        if (key == upper_trimmed(date_created_column)) return date_field;
    }
    if (digits)
        return fail("folder " + folder.name + " has fields 1 to " + std::to_string(folder.layout.number_of_fields) +
                    " and 21 (Date Created), not " + std::string(field));
    return fail("folder " + folder.name + " has no field \"" + std::string(field) + "\"");
}

Outcome<std::string> sort_folder(DataDirectory& dir, std::string_view name, std::optional<std::string_view> field,
                                 std::optional<SortDirection> direction_given) {
    // A folder too large for a sorted order is refused by its file's length, before its
    // records are read.
    auto folder = TRY(dir.find_folder(name, FolderBytes::Header));
    auto remembered = remembered_sort(dir, folder.number);
    if (!field && !remembered)
        return fail("folder " + folder.name + " has not been sorted by orvexdb yet; name the field: orvexdb sort " +
                    folder.name + " FIELD");
    // The remembered sort is present when no field is given, as the check above has returned
    // otherwise.
    auto f = field ? TRY(field_number(folder, *field)) : remembered->field;
    // Only a remembered field can fail this, since field_number has already checked a typed one
    // against the layout.
    if (f != date_field && f > folder.layout.number_of_fields)
        return fail("folder " + folder.name + " was last sorted by field " + std::to_string(f) +
                    ", which it no longer has; name the field: orvexdb sort " + folder.name + " FIELD");
    // Sorting again without a field repeats the last sort, direction and all.
    auto direction = direction_given.value_or(field ? SortDirection::Ascending : remembered->direction);
    // Counts when called, so the second refusal names the size found after reading.
    auto too_many = [&] {
        return fail("folder " + folder.name + " has " + std::to_string(folder.record_count() - 1) +
                    " data records; a sorted order holds record numbers of four digits (at most 9998 records)");
    };
    // The count includes the header record, so 9999 records mean 9998 data records, the last
    // numbered 9999.
    if (folder.record_count() > 9999) return too_many();
    // Length and bytes are replaced together, so the count taken next belongs to the data that is
    // sorted.
    folder.data = TRY(read_whole_file(folder.data_path));
    folder.data_length = static_cast<std::int64_t>(folder.data.size());
    auto last = folder.record_count();
    if (last > 9999) return too_many();  // it grew meanwhile

    // The header's field tells text from numbers. Date Created is always compared as text, through
    // the key date_key makes.
    auto kind = f == date_field ? FieldKind::Text : field_kind(folder.field(folder.record(1), f));
    struct Entry {
        std::int64_t record;
        std::string text;
        double value = 0;
    };
    std::vector<Entry> entries;
    for (std::int64_t k = 2; k <= last; ++k) {
        auto record = folder.record(k);
        auto stored = folder.field(record, f);
        Entry e{k, {}, 0};
        if (f == date_field) {
            e.text = date_key(stored);
        } else if (kind == FieldKind::Text) {
            e.text = upper_trimmed(stored);
        } else {
            auto value = decode_double(stored);
            // A single value that cannot be decoded refuses the sort, and nothing has been written
            // by then.
            if (!value)
                return fail("field " + std::to_string(f) + " of folder " + folder.name +
                            " is narrower than the 8 bytes of a number");
            e.value = *value;
        }
        entries.push_back(std::move(e));
    }
    // NaN has no place among numbers; it goes last either way.
    auto before = [&](const Entry& a, const Entry& b) {
        // Descending swaps the operands instead of negating the result, so equal entries still
        // compare as equal and stable_sort leaves them in record order in both directions.
        if (kind == FieldKind::Text) return direction == SortDirection::Ascending ? a.text < b.text : b.text < a.text;
        // Without this test NaN would seem equal to both 1 and 2 while they differ, which breaks
        // the ordering stable_sort requires. Two NaNs count as equal.
        bool an = std::isnan(a.value), bn = std::isnan(b.value);
        if (an || bn) return !an && bn;
        return direction == SortDirection::Ascending ? a.value < b.value : b.value < a.value;
    };
    std::stable_sort(entries.begin(), entries.end(), before);

    // A record's place in the file is its rank. Values 30, 10 and 20 in records 2, 3 and 4 are
    // written ascending as 3, 4, 2.
    std::string bytes;
    for (const auto& e : entries) bytes += sorted_order_record(e.record);
    // The order and the remembered field and direction go into one commit, so that a later sort
    // without a field repeats the one that made this file.
    FileChanges changes;
    changes.put(sorted_order_file_name(folder.number), bytes);
    changes.put(std::string(sort_memory_file), TRY(with_remembered_sort(dir, folder.number, {f, direction})));
    TRY(changes.commit(dir));
    return "folder " + folder.name + " sorted by field " + std::to_string(f) +
           (direction == SortDirection::Descending ? ", descending" : "") + " into \"" +
           sorted_order_file_name(folder.number) + "\"";
}

}  // namespace orvex::orvexdb
