#include "tools/orvexdb/folder_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "folderstore/folder_index.h"
#include "folderstore/memo_alarm.h"
#include "folderstore/record_writers.h"
#include "folderstore/sorted_order.h"
#include "tools/orvexdb/csv_table.h"
#include "tools/orvexdb/text_codec.h"

namespace orvex::orvexdb {

using namespace folderstore;

namespace {

// The widest record the format can describe: CT2 holds the record length in four characters.
constexpr int widest_record = 9999;

std::string trimmed(std::string_view s) {
    auto begin = s.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return "";
    auto end = s.find_last_not_of(" \t");
    return std::string(s.substr(begin, end - begin + 1));
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Column {
    enum class Role { Field, DateCreated, Deleted } role = Role::Field;
    std::string name;  // code page 437
    FieldKind kind = FieldKind::Text;
    int width = 0;
};

struct Plan {
    std::vector<Column> columns;  // in the CSV's order
    std::vector<int> field_columns;  // the columns that are fields, in field order
    struct Row {
        std::vector<std::string> fields;  // stored bytes, field order
        std::string date;
        bool deleted = false;
    };
    std::vector<Row> rows;
};

Outcome<double> number_value(std::string_view text) {
    auto t = trimmed(text);
    if (t.empty()) return 0.0;
    std::string_view digits = t;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value) || digits.empty())
        return std::unexpected("\"" + t + "\" is not a number");
    return value;
}

Outcome<Plan> plan_columns(const CsvRow& header) {
    Plan plan;
    bool have_date = false, have_deleted = false;
    int fields = 0;
    for (std::size_t i = 0; i < header.cells.size(); ++i) {
        int column = static_cast<int>(i) + 1;
        auto at = [&](std::string m) { return std::unexpected(describe(InputError{header.line, column, std::move(m)}, "")); };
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
            auto stored = utf8_to_cp437(name);
            if (!stored) return at("field name: " + stored.error());
            if (++fields > max_fields)
                return at("more than 20 fields (\"" + name + "\"); a folder has at most 20 besides \"Date Created\"");
            c.name = *stored;
            c.kind = field_kind(c.name);
            if (c.kind != FieldKind::Text && c.name.size() > 8)
                return at("the name \"" + name + "\" is longer than 8 characters, the width of a " +
                          (c.kind == FieldKind::Money ? "money" : "number") + " field");
            c.width = c.kind == FieldKind::Text ? static_cast<int>(c.name.size()) : 8;
            plan.field_columns.push_back(static_cast<int>(i));
        }
        plan.columns.push_back(std::move(c));
    }
    if (fields == 0) return std::unexpected(describe(InputError{header.line, 0, "the header row names no fields"}, ""));
    return plan;
}

Outcome<Plan> plan_folder(const std::vector<CsvRow>& rows, const std::string& today) {
    if (rows.empty()) return std::unexpected(describe(InputError{1, 0, "the file is empty; it needs a header row naming the fields"}, ""));
    auto plan = plan_columns(rows.front());
    if (!plan) return plan;
    auto& columns = plan->columns;

    int record_length = date_field_width;
    for (const auto& c : columns) record_length += c.width;

    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.cells.size() != columns.size()) {
            auto column = static_cast<int>(std::min(row.cells.size(), columns.size())) + 1;
            return std::unexpected(describe(InputError{row.line, column,
                std::to_string(row.cells.size()) + (row.cells.size() == 1 ? " value" : " values") +
                    ", but the header row has " +
                    std::to_string(columns.size()) + " columns"}, ""));
        }
        Plan::Row out;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            auto& c = columns[i];
            auto at = [&](std::string m) {
                return std::unexpected(describe(InputError{row.line, static_cast<int>(i) + 1, std::move(m)}, ""));
            };
            const auto& cell = row.cells[i];
            switch (c.role) {
            case Column::Role::DateCreated: {
                auto date = utf8_to_cp437(trimmed(cell));
                if (!date) return at("Date Created: " + date.error());
                if (date->size() > static_cast<std::size_t>(date_field_width))
                    return at("Date Created \"" + trimmed(cell) + "\" is longer than 10 characters");
                if (date->starts_with("**"))
                    return at("a Date Created beginning with ** marks a deleted record; use the Deleted column");
                out.date = date->empty() ? today : *date;
                break;
            }
            case Column::Role::Deleted: {
                auto v = lower(trimmed(cell));
                if (v.empty() || v == "no" || v == "n" || v == "0" || v == "false") out.deleted = false;
                else if (v == "yes" || v == "y" || v == "1" || v == "true" || v == "*" || v == "x") out.deleted = true;
                else return at("Deleted \"" + trimmed(cell) + "\" is neither yes nor no (use yes/no, y/n, 1/0 or * for deleted)");
                break;
            }
            case Column::Role::Field:
                if (c.kind != FieldKind::Text) {
                    auto value = number_value(cell);
                    if (!value)
                        return at(value.error() + " in the " + (c.kind == FieldKind::Money ? "money" : "number") +
                                  " field " + trimmed(rows.front().cells[i]));
                    out.fields.push_back(encode_double(*value));
                } else {
                    // Trailing blanks are the field's fill; leading ones are kept.
                    auto text = utf8_to_cp437(cell);
                    if (!text) return at(text.error());
                    auto end = text->find_last_not_of(' ');
                    text->resize(end == std::string::npos ? 0 : end + 1);
                    if (static_cast<int>(text->size()) > c.width) {
                        record_length += static_cast<int>(text->size()) - c.width;
                        c.width = static_cast<int>(text->size());
                        if (record_length > widest_record)
                            return at("this value makes records " + std::to_string(record_length) +
                                      " bytes wide; the format allows " + std::to_string(widest_record));
                    }
                    out.fields.push_back(std::move(*text));
                }
                break;
            }
        }
        if (out.date.empty()) out.date = today;
        plan->rows.push_back(std::move(out));
    }
    if (record_length > widest_record)
        return std::unexpected(describe(InputError{rows.front().line, 0, "the field names make records " +
            std::to_string(record_length) + " bytes wide; the format allows " + std::to_string(widest_record)}, ""));
    return plan;
}

}  // namespace

void add_missing_control_files(const DataDirectory& dir, FileChanges& changes) {
    for (std::string_view name : {"NC", "C2", "CT2", "FOLDER1.IDX", "ALRM"})
        if (!dir.exists(name)) changes.put(std::string(name), "");
}

Outcome<std::string> import_folder(DataDirectory& dir, const ImportRequest& request) {
    auto name = checked_folder_name(request.folder_name);
    if (!name) return std::unexpected(name.error());
    auto today = utf8_to_cp437(request.today);
    if (!today || today->size() > static_cast<std::size_t>(date_field_width) || today->starts_with("**"))
        return std::unexpected("the date \"" + request.today + "\" for rows without one is not a date of up to 10 characters");
    auto bytes = read_whole_file(request.csv_file);
    if (!bytes) return std::unexpected(bytes.error());
    auto csv_name = request.csv_file.string();
    auto rows = parse_csv(*bytes);
    if (!rows) return std::unexpected(describe(rows.error(), csv_name));
    auto plan = plan_folder(*rows, *today);
    if (!plan) return std::unexpected(csv_name + plan.error());

    // Where the folder goes.
    auto index = dir.index_records();
    if (!index) return std::unexpected(index.error());
    if (std::find(index->begin(), index->end(), pad_folder_name(*name)) != index->end())
        return std::unexpected("folder " + *name + " already exists");
    auto prefix = dir.drive_prefix();
    auto data_name = folder_data_file_name(prefix, *name);
    if (dir.exists(data_name)) return std::unexpected("a data file for " + *name + " already exists (" + *name + ".F)");
    auto ct2 = dir.read("CT2");
    if (!ct2) return std::unexpected(ct2.error());
    if (ct2->size() % layout_record_length != 0)
        return std::unexpected("CT2 is damaged: its length " + std::to_string(ct2->size()) + " is not a whole number of 88-byte layouts");
    int number = static_cast<int>(ct2->size() / layout_record_length) + 1;
    if (number > 9999) return std::unexpected("CT2 already holds 9999 folders");

    LayoutValues values;
    values.number_of_fields = static_cast<int>(plan->field_columns.size());
    values.record_length = date_field_width;
    for (int k = 1; k <= values.number_of_fields; ++k) {
        values.widths[k] = plan->columns[static_cast<std::size_t>(plan->field_columns[k - 1])].width;
        values.record_length += values.widths[k];
    }
    values.widths[date_field] = date_field_width;
    auto layout = layout_record(values);
    if (auto check = parse_layout_record(number, layout); !check)
        return std::unexpected("internal error: " + check.error().message);

    std::vector<std::string> names;
    for (int column : plan->field_columns) names.push_back(plan->columns[static_cast<std::size_t>(column)].name);
    std::string data = data_record(values, names, header_date_field(number));
    int deleted = 0;
    for (const auto& row : plan->rows) {
        data += data_record(values, row.fields, row.deleted ? deleted_date_field(row.date) : row.date);
        deleted += row.deleted;
    }

    // The index: the first free slot, else a new record after the whole ones.
    auto new_index = std::string();
    bool placed = false;
    for (auto& record : *index) {
        if (!placed && is_free_slot(record)) {
            record = pad_folder_name(*name);
            placed = true;
        }
        new_index += record;
    }
    if (!placed) new_index += pad_folder_name(*name);

    // ALRM: a record for every folder up to this one, so none of them reads as zero bytes,
    // which would sound its alarm at every pick.
    auto alarms = dir.read(alarm_file);
    if (!alarms) return std::unexpected(alarms.error());
    std::string new_alarms = *alarms;
    auto want = static_cast<std::size_t>(number) * alarm_record_length;
    if (new_alarms.size() % alarm_record_length != 0)
        new_alarms.resize((new_alarms.size() / alarm_record_length + 1) * alarm_record_length, ' ');
    while (new_alarms.size() < want) new_alarms += alarm_record("", no_alarm_time);
    new_alarms.replace(want - alarm_record_length, alarm_record_length, alarm_record("", no_alarm_time));

    FileChanges changes;
    add_missing_control_files(dir, changes);
    changes.put(data_name, data);
    changes.put("CT2", *ct2 + layout);
    changes.put(std::string(alarm_file), new_alarms);
    changes.put(std::string(folder_index_file), new_index);
    if (dir.exists(sorted_order_file_name(number))) changes.remove(sorted_order_file_name(number));
    if (request.current == CurrentFolder::MakeCurrent) {
        changes.put("NC", current_folder_record(number));
        changes.put("C2", data_file_record(prefix, *name));
    }
    if (auto done = changes.commit(dir); !done) return std::unexpected(done.error());

    auto records = plan->rows.size();
    return "folder " + std::to_string(number) + " " + *name + ": " + std::to_string(records) + " records (" +
           std::to_string(deleted) + " deleted), " + std::to_string(values.number_of_fields) +
           " fields, record length " + std::to_string(values.record_length) +
           (request.current == CurrentFolder::MakeCurrent ? "; now the current folder" : "");
}

}  // namespace orvex::orvexdb
