/*
 * Turns a CSV file into a folder's stored records in two passes, because the width of a text field
 * is settled only by the last row. The first, measure_csv, sends the header through plan_columns
 * and each data row through row_values, measure_row and keep_row, so the plan grows while the
 * converted values go to a sink. The second, write_records, reads those values back with
 * next_kept_row and writes them at the widths layout_values takes from the plan. The plan is the
 * state both passes share: write_records needs the one measure_csv returned for the same kept
 * bytes.
 */
#include "orvexdb/import_plan.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "folderstore/record_writers.h"
#include "platform/text/utf8.h"
#include "platform/numbers/dos_numbers.h"
#include "orvexdb/cell_values.h"
#include "orvexdb/folder_commands.h"
#include "orvexdb/text_codec.h"

namespace orvex::orvexdb {

using namespace folderstore;

namespace {

// For comparing only; names are stored in the case they came in. The cast to unsigned char is
// needed because std::tolower is undefined for negative values other than EOF, and a byte such as
// 0xC3 is negative where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Goes through the header left to right and stops at the first problem. The date and deleted
// columns keep width 0 and stay out of field_columns, since record_length starts with the date's
// width already in it. A header of Name, Deleted, Price$ gives field_columns 0 and 2, widths 4 and
// 8, and a record_length of date_field_width + 12.
Outcome<ImportPlan> plan_columns(const CsvRow& header, Transliteration mode) {
    ImportPlan plan;
    bool have_date = false, have_deleted = false;
    int fields = 0;
    for (std::size_t i = 0; i < header.cells.size(); ++i) {
        int column = static_cast<int>(i) + 1;
        auto at = [&](std::string m) { return fail(describe(InputError{header.line, column, std::move(m)}, "")); };
        auto name = trimmed(header.cells[i]);
        Column c;
        if (lower(name) == lower(date_created_column)) {
            if (have_date) return at("a second \"Date Created\" column");
            have_date = true;
            c.role = Column::Role::DateCreated;
        } else if (lower(name) == lower(deleted_column)) {
            if (have_deleted) return at("a second \"Deleted\" column");
            have_deleted = true;
            c.role = Column::Role::Deleted;
        } else {
            if (name.empty()) return at("a column without a name in the header row");
            // From here on the code page 437 bytes count, not the UTF-8 text: widths are in stored
            // bytes, and a letter of two bytes in UTF-8 takes one.
            auto stored = utf8_to_cp437(name, mode);
            if (!stored) return at("field name: " + stored.error());
            plan.transliterated_cells += stored->transliterated;
            if (++fields > max_fields)
                return at("more than 20 fields (\"" + name + "\"); a folder has at most 20 besides \"Date Created\"");
            // Names told apart as sort and set find a field by its name.
            for (int earlier : plan.field_columns)
                if (upper_trimmed(plan.columns[static_cast<std::size_t>(earlier)].name) == upper_trimmed(stored->bytes))
                    return at("a second column named \"" + name + "\" (column " + std::to_string(earlier + 1) +
                              " has that name); export and sort could not tell them apart");
            c.name = std::move(stored->bytes);
            c.header = name;
            c.kind = field_kind(c.name);
            if (c.kind != FieldKind::Text && c.name.size() > 8)
                return at("the name \"" + name + "\" is longer than 8 characters, the width of a " +
                          (c.kind == FieldKind::Money ? "money" : "number") + " field");
            // A text field is at least as wide as its name, because the header record stores the
            // name in the field itself.
            c.width = c.kind == FieldKind::Text ? static_cast<int>(c.name.size()) : 8;
            plan.field_columns.push_back(static_cast<int>(i));
        }
        plan.columns.push_back(std::move(c));
    }
    if (fields == 0) return fail(describe(InputError{header.line, 0, "the header row names no fields"}, ""));
    for (const auto& c : plan.columns) plan.record_length += c.width;
    return plan;
}

// Leaves the plan alone and fills `out`, so a refused row changes no width and no count;
// measure_row applies the row afterwards. The plan must come from plan_columns, with the earlier
// rows already measured into it.
Outcome<> row_values(const ImportPlan& plan, const CsvRow& row, const ValueRules& rules, ImportPlan::Row& out) {
    const auto& columns = plan.columns;
    if (row.cells.size() != columns.size()) {
        // Points at the first missing or first surplus value: 3 values under 5 columns report
        // column 4, and 7 values report column 6.
        auto column = static_cast<int>(std::min(row.cells.size(), columns.size())) + 1;
        return fail(
            describe(InputError{row.line,
                                column,
                                std::to_string(row.cells.size()) + (row.cells.size() == 1 ? " value" : " values") +
                                    ", but the header row has " + std::to_string(columns.size()) + " columns"},
                     ""));
    }
    // `out` still holds the row before, so the date, the flag and the count are reset here, while
    // the field strings are overwritten one by one below.
    out.fields.resize(plan.field_columns.size());
    out.date.clear();
    out.deleted = false;
    out.transliterated = 0;
    std::size_t field = 0;
    int record_length = plan.record_length;  // as measure_row will make it, for the error at its cell
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto& c = columns[i];
        auto at = [&](std::string m) {
            return fail(describe(InputError{row.line, static_cast<int>(i) + 1, std::move(m)}, ""));
        };
        const auto& cell = row.cells[i];
        switch (c.role) {
        case Column::Role::DateCreated: {
            auto date = date_created_value(cell, rules.dates);
            if (!date) {
                // A date that reads only in the other order says which way round the file is.
                const bool day_first = rules.dates == DateOrder::DayFirst;
                if (date_created_value(cell, day_first ? DateOrder::MonthFirst : DateOrder::DayFirst))
                    return at(date.error() + (day_first ? "; for dates written month first, leave out --dates dmy"
                                                        : "; for dates written day first, import with --dates dmy"));
                return at(date.error());
            }
            // An empty cell is a valid date value meaning none was given, so it takes the day of
            // the import.
            out.date = date->empty() ? rules.today : *date;
            break;
        }
        case Column::Role::Deleted: {
            auto v = lower(trimmed(cell));
            if (v.empty() || v == "no" || v == "n" || v == "0" || v == "false")
                out.deleted = false;
            else if (v == "yes" || v == "y" || v == "1" || v == "true" || v == "*" || v == "x")
                out.deleted = true;
            else
                return at("Deleted \"" + trimmed(cell) +
                          "\" is neither yes nor no (use yes/no, y/n, 1/0 or * for deleted)");
            break;
        }
        case Column::Role::Field:
            if (c.kind != FieldKind::Text) {
                auto value = number_value(cell, c.kind);
                if (!value)
                    return at(value.error() + " in the " + (c.kind == FieldKind::Money ? "money" : "number") +
                              " field " + c.header);
                out.fields[field++] = encode_double(*value);
            } else {
                // The slot is filled in place, and `field` moves on by one per field column, which
                // keeps out.fields in step with plan.field_columns.
                auto& stored = out.fields[field++];
                auto text = text_value(cell, rules.mode, stored);
                if (!text) return at(text.error());
                out.transliterated += *text ? 1 : 0;
                // Only the excess over the present width counts: a value of 10 bytes in a field 4
                // wide adds 6. The sum runs over the whole row, so several values that would fit
                // singly can together be refused, at the cell that crosses the limit.
                if (static_cast<int>(stored.size()) > c.width) {
                    record_length += static_cast<int>(stored.size()) - c.width;
                    if (record_length > widest_record)
                        return at("this value makes records " + std::to_string(record_length) +
                                  " bytes wide; the format allows " + std::to_string(widest_record));
                }
            }
            break;
        }
    }
    // Reached with an empty date when the CSV has no Date Created column at all.
    if (out.date.empty()) out.date = rules.today;
    return {};
}

// Widths only grow, and money and number fields keep their 8 bytes. A value of 11 bytes in a field
// 4 wide sets the width to 11 and adds 7 to record_length, so the length stays the sum of the
// widths plus the date's.
void measure_row(ImportPlan& plan, const ImportPlan::Row& values) {
    plan.transliterated_cells += values.transliterated;
    for (std::size_t f = 0; f < plan.field_columns.size(); ++f) {
        auto& c = plan.columns[static_cast<std::size_t>(plan.field_columns[f])];
        const int width = static_cast<int>(values.fields[f].size());
        if (c.kind != FieldKind::Text || width <= c.width) continue;
        plan.record_length += width - c.width;
        c.width = width;
    }
}

// row_values tests the limit only when a value widens a field, so names that are too wide by
// themselves would pass unnoticed in a file whose values are all shorter.
Outcome<> check_record_length(const ImportPlan& plan, const CsvRow& header) {
    if (plan.record_length > widest_record)
        return fail(describe(InputError{header.line,
                                        0,
                                        "the field names make records " + std::to_string(plan.record_length) +
                                            " bytes wide; the format allows " + std::to_string(widest_record)},
                             ""));
    return {};
}

namespace {

// 262,144 bytes. A block is handed on once it has reached this size, so it can be longer by part
// of a row or record.
constexpr std::size_t block_size = 1 << 18;

// Steps by the bytes each code point used and stops at the first sequence that is not one; an
// empty cell passes.
bool valid_utf8(std::string_view s) {
    for (std::size_t at = 0; at < s.size();) {
        auto read = read_utf8(s.substr(at));
        if (read.kind != Utf8Read::Kind::CodePoint) return false;
        at += read.used;
    }
    return true;
}

// A row refused for any reason whose bytes are not UTF-8 was most likely saved in another
// encoding; spreadsheets on Windows save CSV in CP1252.
std::string encoding_hint(const std::string& refused, const CsvRow& row, const ValueRules& rules) {
    // No hint when the user named an encoding, since the bytes were then converted already, nor
    // when the cells are valid UTF-8.
    if (rules.encoding_given || std::all_of(row.cells.begin(), row.cells.end(), valid_utf8)) return "";
    const std::string fix =
        "import the file with --encoding CP1252 (what spreadsheets save on Windows) or the "
        "encoding it was saved in";
    return refused.ends_with(not_utf8_message) ? "; " + fix : "; the row is not UTF-8: " + fix;
}

// A row's values kept between the passes: each field as two bytes of length (low first) and
// its bytes, then field 21 as stored.
void keep_row(std::string& out, const ImportPlan::Row& row) {
    // A field of 300 bytes (0x012C) is written as 2C 01 and then its bytes. The length is needed
    // because the final widths are not known yet and the bytes may hold any value, so no separator
    // would do.
    for (const auto& field : row.fields) {
        out += static_cast<char>(field.size() & 0xFF);
        out += static_cast<char>(field.size() >> 8);
        out += field;
    }
    const auto date = row.deleted ? deleted_date_field(row.date) : row.date;
    constexpr auto width = static_cast<std::size_t>(date_field_width);
    // Cut or padded with blanks to exactly date_field_width, so that next_kept_row can take the
    // date without a length in front.
    out.append(date.substr(0, width));
    out.append(width - std::min(date.size(), width), ' ');
}

// The next kept row from `rest` into `fields`, advancing `rest`: its field 21, or nullopt when
// `rest` holds no whole row yet.
std::optional<std::string_view> next_kept_row(std::string_view& rest, std::vector<std::string>& fields) {
    // `rest` is advanced only after the whole row was found. On nullopt it is untouched, though
    // some of `fields` may be overwritten; the next try starts the row again from its first byte.
    std::size_t at = 0;
    for (auto& field : fields) {
        if (rest.size() < at + 2) return std::nullopt;
        // The casts keep bytes of 0x80 and above from turning negative and spoiling the sum: 2C 01
        // gives 44 + 256 = 300.
        const std::size_t length = static_cast<unsigned char>(rest[at]) |
                                   static_cast<std::size_t>(static_cast<unsigned char>(rest[at + 1])) << 8;
        at += 2;
        if (rest.size() < at + length) return std::nullopt;
        field.assign(rest.substr(at, length));
        at += length;
    }
    constexpr auto width = static_cast<std::size_t>(date_field_width);
    if (rest.size() < at + width) return std::nullopt;
    // A view into the caller's buffer, valid only until that buffer changes.
    auto date = rest.substr(at, width);
    rest.remove_prefix(at + width);
    return date;
}

}  // namespace

Outcome<ImportPlan> measure_csv(ByteSource& csv, const CsvOptions& options, const ValueRules& rules,
                                std::string_view file_name, const ByteSink& kept) {
    const std::string name(file_name);
    std::string block;  // kept rows not yet handed on
    std::optional<std::string> failed;
    ImportPlan plan;
    CsvRow header;
    bool have_header = false;
    // The first refused value. Reading goes on after it, since a syntax error further down takes
    // precedence.
    std::optional<std::string> refused;
    ImportPlan::Row row;  // one row's values at a time
    auto read = read_csv_rows(csv, options, [&](const CsvRow& cells) {
        if (refused) return true;  // the rest of the file only for its syntax
        if (!have_header) {
            have_header = true;
            // Copied because check_record_length needs the header's line after the reading is
            // over.
            header = cells;
            if (auto columns = plan_columns(cells, rules.mode))
                plan = std::move(*columns);
            else
                refused = columns.error() + encoding_hint(columns.error(), cells, rules);
            return true;
        }
        // Asked before row_values, which would otherwise make a record of empty values or complain
        // of the number of cells.
        if (is_separators_only(cells)) {
            ++plan.skipped_rows;
            return true;
        }
        if (auto taken = row_values(plan, cells, rules, row); !taken) {
            refused = taken.error() + encoding_hint(taken.error(), cells, rules);
            return true;
        }
        // Only a row that row_values accepted gets this far, so the kept rows and plan.records
        // stay equal in number, as write_records requires.
        measure_row(plan, row);
        keep_row(block, row);
        if (block.size() >= block_size) {
            if (auto sent = kept(block); !sent) {
                failed = sent.error();
                // Returning false ends the reading; `failed` carries the sink's own message out.
                return false;
            }
            block.clear();
        }
        plan.joined_cells += cells.joined_cells;
        ++plan.records;
        plan.deleted += row.deleted ? 1 : 0;
        return true;
    });
    // The order decides which problem is told: the sink's failure, then a syntax error, a missing
    // header, and the first refused value. The width check comes last because a refused header
    // leaves the plan empty.
    if (failed) return fail(*failed);
    if (!read) return fail(read.error().line == 0 ? read.error().message : describe(read.error(), file_name));
    if (!have_header)
        return fail(
            describe(InputError{1, 0, "the file is empty; it needs a header row naming the fields"}, file_name));
    if (refused) return fail(name + *refused);
    TRY_MAP(check_record_length(plan, header), [&](const std::string& e) { return name + e; });
    TRY(kept(block));
    return plan;
}

// Fields are numbered from 1 in the layout and from 0 in the plan, hence k - 1. Widths of 4 and 8
// give a record_length of date_field_width + 12.
LayoutValues layout_values(const ImportPlan& plan) {
    LayoutValues values;
    values.number_of_fields = static_cast<int>(plan.field_columns.size());
    values.record_length = date_field_width;
    for (int k = 1; k <= values.number_of_fields; ++k) {
        values.widths[k] = plan.columns[static_cast<std::size_t>(plan.field_columns[k - 1])].width;
        values.record_length += values.widths[k];
    }
    values.widths[date_field] = date_field_width;
    return values;
}

Outcome<> write_records(ByteSource& kept, const ImportPlan& plan, std::string_view header_date, const ByteSink& out) {
    const auto values = layout_values(plan);
    std::string bytes;
    bytes.reserve(block_size + static_cast<std::size_t>(values.record_length));
    std::vector<std::string> fields;
    // The header record takes the field names as its values; the same strings are then reused for
    // each kept row, and their number tells next_kept_row how many fields to read.
    for (int column : plan.field_columns) fields.push_back(plan.columns[static_cast<std::size_t>(column)].name);
    append_data_record(bytes, values, fields, header_date);

    auto damaged = [] { return fail(std::string("internal error: the rows kept between the passes are damaged")); };
    std::string pending;  // kept bytes not yet made into a record: a row cut by the end of a piece
    std::size_t written = 0;
    for (;;) {
        auto piece = TRY(kept.next());
        if (piece.empty()) break;
        pending += piece;
        std::string_view rest = pending;
        // Takes the whole rows out of `pending`. `rest` and `date` are views into it, so it must
        // not change before the record has been appended.
        while (auto date = next_kept_row(rest, fields)) {
            if (written == plan.records) return damaged();
            // A field wider than its measured width cannot have come from the pass that made this
            // plan.
            for (std::size_t f = 0; f < fields.size(); ++f)
                if (static_cast<int>(fields[f].size()) > values.widths[f + 1]) return damaged();
            append_data_record(bytes, values, fields, *date);
            ++written;
            if (bytes.size() >= block_size) {
                TRY(out(bytes));
                bytes.clear();
            }
        }
        // Keeps only the start of a row cut off by the end of the piece, to be completed by the
        // next one.
        pending.erase(0, pending.size() - rest.size());
    }
    // Bytes left over mean a row was cut short, and a lower count means that rows are missing.
    if (!pending.empty() || written != plan.records) return damaged();
    return out(bytes);
}

}  // namespace orvex::orvexdb
