/*
 * Builds the fixed-width records of the control, data, alarm and sorted-order files as strings,
 * leaving the file access to the caller. Text is cut or blank-filled to its width, while a number
 * is never cut: one that does not fit gives nullopt, which the record builders turn into a zero
 * field. The two functions for deleted dates are a pair, one packing the creation date behind "**"
 * and the other unpacking it.
 */
#include "folderstore/record_writers.h"

#include <algorithm>

#include "folderstore/folder_index.h"

namespace orvex::folderstore {

namespace {

std::string fitted(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

}  // namespace

std::optional<std::string> control_number_text(long long value, int width) {
    auto digits = std::to_string(value);
    // A minus sign takes a place: at width 4, 9999 and -999 fit, 10000 and -1000 do not.
    if (digits.size() > static_cast<std::size_t>(width)) return std::nullopt;
    return fitted(digits, static_cast<std::size_t>(width));
}

// Folder 0 is one the loader reports as no current folder.
std::string current_folder_record(int folder_number) { return control_number_text(folder_number).value_or("0   "); }

std::string data_file_record(std::string_view drive_prefix, std::string_view folder_name) {
    return folder_data_file_name(drive_prefix, folder_name);
}

std::string layout_record(const LayoutValues& values) {
    std::string record;
    // Starts at 1 because widths[0] is unused; width 21 is fixed and not stored. Twenty widths and
    // two numbers of 4 bytes make 88.
    for (int k = 1; k <= max_fields; ++k) record += control_number_text(values.widths[k]).value_or("0   ");
    record += control_number_text(values.record_length).value_or("0   ");
    record += control_number_text(values.number_of_fields).value_or("0   ");
    return record;
}

std::string data_record(const LayoutValues& values, const std::vector<std::string>& fields,
                        std::string_view date_created) {
    std::string record;
    append_data_record(record, values, fields, date_created);
    return record;
}

void append_data_record(std::string& out, const LayoutValues& values, const std::vector<std::string>& fields,
                        std::string_view date_created) {
    // Blanks first, then each value copied over its place: one fill and one copy per field.
    std::size_t at = out.size();
    // `out` may already hold earlier records, so `at` keeps its old size as the start of this one.
    out.resize(at + static_cast<std::size_t>(values.record_length), ' ');
    const std::size_t end = out.size();
    auto put = [&](std::string_view text, std::size_t width) {
        // Past the end, end - at would wrap around to a huge unsigned count.
        if (at >= end) return;
        text.copy(out.data() + at, std::min({width, text.size(), end - at}));
        // Advances by the full width, not the bytes copied: a 3-byte text in a field of 10 leaves
        // 7 blanks and the next field in place.
        at += width;
    };
    for (int k = 1; k <= max_fields; ++k) {
        auto index = static_cast<std::size_t>(k - 1);
        put(index < fields.size() ? std::string_view(fields[index]) : std::string_view(),
            static_cast<std::size_t>(values.widths[k]));
    }
    put(date_created, date_field_width);
}

std::string deleted_date_field(std::string_view date) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The length test guards the indexing after it. Only the form is checked, not the month or day
    // range.
    bool dated = date.size() == 10 && date[2] == '-' && date[5] == '-' &&
                 std::all_of(date.begin(), date.begin() + 2, digit) && digit(date[3]) && digit(date[4]) &&
                 std::all_of(date.begin() + 6, date.end(), digit);
    if (dated)
        return "**" + std::string(date.substr(6, 4)) + std::string(date.substr(0, 2)) + std::string(date.substr(3, 2));
    // An empty date gives "**" and eight blanks.
    return fitted("**" + std::string(date.substr(0, 8)), date_field_width);
}

std::string date_of_deleted_record(std::string_view field) {
    if (!field.starts_with("**")) return "";
    auto rest = field.substr(2);
    bool compact = rest.size() == 8 &&
                   std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    // "19900102" comes back as "01-02-1990".
    if (compact)
        return std::string(rest.substr(4, 2)) + "-" + std::string(rest.substr(6, 2)) + "-" +
               std::string(rest.substr(0, 4));
    // The explicit length 2 keeps the zero byte in the set, which a plain literal would end at.
    auto end = rest.find_last_not_of(std::string_view(" \0", 2));
    return std::string(rest.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string alarm_record(std::string_view set_on, std::string_view time) {
    // 10 + 8 + 1 bytes make alarm_record_length, 19.
    return fitted(set_on, 10) + fitted(time, 8) + " ";
}

std::string sorted_order_record(long long record_number) { return control_number_text(record_number).value_or("0   "); }

}  // namespace orvex::folderstore
