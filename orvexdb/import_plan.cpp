#include "orvexdb/import_plan.h"

#include <algorithm>
#include <cctype>

#include "folderstore/record_writers.h"
#include "platform/numbers/dos_numbers.h"
#include "orvexdb/cell_values.h"
#include "orvexdb/text_codec.h"

namespace orvex::orvexdb {

using namespace folderstore;

namespace {

// The widest record the format can describe: CT2 holds the record length in four characters.
constexpr int widest_record = 9999;

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Field names as sort and export tell them apart: upper-cased, trailing blanks removed.
std::string name_key(std::string_view stored) {
    auto key = trimmed(stored);
    for (auto& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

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
            auto stored = utf8_to_cp437(name, mode);
            if (!stored) return at("field name: " + stored.error());
            plan.transliterated_cells += stored->transliterated;
            if (++fields > max_fields)
                return at("more than 20 fields (\"" + name + "\"); a folder has at most 20 besides \"Date Created\"");
            for (int earlier : plan.field_columns)
                if (name_key(plan.columns[static_cast<std::size_t>(earlier)].name) == name_key(stored->bytes))
                    return at("a second column named \"" + name + "\" (column " + std::to_string(earlier + 1) +
                              " has that name); export and sort could not tell them apart");
            c.name = std::move(stored->bytes);
            c.header = name;
            c.kind = field_kind(c.name);
            if (c.kind != FieldKind::Text && c.name.size() > 8)
                return at("the name \"" + name + "\" is longer than 8 characters, the width of a " +
                          (c.kind == FieldKind::Money ? "money" : "number") + " field");
            c.width = c.kind == FieldKind::Text ? static_cast<int>(c.name.size()) : 8;
            plan.field_columns.push_back(static_cast<int>(i));
        }
        plan.columns.push_back(std::move(c));
    }
    if (fields == 0) return fail(describe(InputError{header.line, 0, "the header row names no fields"}, ""));
    for (const auto& c : plan.columns) plan.record_length += c.width;
    return plan;
}

Outcome<> row_values(const ImportPlan& plan, const CsvRow& row, const std::string& today, Transliteration mode,
                     ImportPlan::Row& out) {
    const auto& columns = plan.columns;
    if (row.cells.size() != columns.size()) {
        auto column = static_cast<int>(std::min(row.cells.size(), columns.size())) + 1;
        return fail(
            describe(InputError{row.line,
                                column,
                                std::to_string(row.cells.size()) + (row.cells.size() == 1 ? " value" : " values") +
                                    ", but the header row has " + std::to_string(columns.size()) + " columns"},
                     ""));
    }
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
            auto date = date_created_value(cell);
            if (!date) return at(date.error());
            out.date = date->empty() ? today : *date;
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
                auto value = number_value(cell);
                if (!value)
                    return at(value.error() + " in the " + (c.kind == FieldKind::Money ? "money" : "number") +
                              " field " + c.header);
                out.fields[field++] = encode_double(*value);
            } else {
                auto text = text_value(cell, mode);
                if (!text) return at(text.error());
                out.transliterated += text->transliterated;
                if (static_cast<int>(text->bytes.size()) > c.width) {
                    record_length += static_cast<int>(text->bytes.size()) - c.width;
                    if (record_length > widest_record)
                        return at("this value makes records " + std::to_string(record_length) +
                                  " bytes wide; the format allows " + std::to_string(widest_record));
                }
                out.fields[field++] = std::move(text->bytes);
            }
            break;
        }
    }
    if (out.date.empty()) out.date = today;
    return {};
}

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

Outcome<> check_record_length(const ImportPlan& plan, const CsvRow& header) {
    if (plan.record_length > widest_record)
        return fail(describe(InputError{header.line,
                                        0,
                                        "the field names make records " + std::to_string(plan.record_length) +
                                            " bytes wide; the format allows " + std::to_string(widest_record)},
                             ""));
    return {};
}

Outcome<ImportPlan> plan_folder(const std::vector<CsvRow>& rows, const std::string& today, Transliteration mode) {
    if (rows.empty())
        return fail(describe(InputError{1, 0, "the file is empty; it needs a header row naming the fields"}, ""));
    auto plan = TRY(plan_columns(rows.front(), mode));
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ImportPlan::Row out;
        TRY(row_values(plan, rows[r], today, mode, out));
        measure_row(plan, out);
        plan.rows.push_back(std::move(out));
    }
    TRY(check_record_length(plan, rows.front()));
    return plan;
}

}  // namespace orvex::orvexdb
