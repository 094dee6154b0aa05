#include "orvexdb/record_cells.h"

#include <charconv>

#include "folderstore/record_writers.h"
#include "platform/numbers/dos_numbers.h"
#include "orvexdb/text_codec.h"

namespace orvex::orvexdb {

using namespace folderstore;

std::string shown_text(std::string_view stored) {
    auto end = stored.find_last_not_of(std::string_view(" \0", 2));
    return cp437_to_utf8(stored.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

namespace {

// The shortest text that reads back as the same double.
std::string number_text(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

std::vector<std::string> field_names(const FolderRef& folder) {
    auto header = folder.record(1);
    std::vector<std::string> names;
    for (int f = 1; f <= folder.layout.number_of_fields; ++f) names.push_back(shown_text(folder.field(header, f)));
    return names;
}

std::vector<FieldKind> field_kinds(const FolderRef& folder) {
    auto header = folder.record(1);
    std::vector<FieldKind> kinds;
    for (int f = 1; f <= folder.layout.number_of_fields; ++f) kinds.push_back(field_kind(folder.field(header, f)));
    return kinds;
}

Outcome<> append_record_cells(const FolderRef& folder, const std::vector<FieldKind>& kinds, std::string_view record,
                              std::vector<std::string>& cells) {
    for (int f = 1; f <= static_cast<int>(kinds.size()); ++f) {
        auto stored = folder.field(record, f);
        if (kinds[static_cast<std::size_t>(f - 1)] == FieldKind::Text) {
            cells.push_back(shown_text(stored));
            continue;
        }
        auto value = decode_double(stored);
        if (!value)
            return fail("folder " + folder.name + ": field " + std::to_string(f) + " \"" +
                        shown_text(folder.field(folder.record(1), f)) + "\" is narrower than the 8 bytes of a number");
        cells.push_back(number_text(*value));
    }
    auto date = folder.field(record, date_field);
    cells.push_back(is_deleted_record(date) ? cp437_to_utf8(date_of_deleted_record(date)) : shown_text(date));
    return {};
}

}  // namespace orvex::orvexdb
