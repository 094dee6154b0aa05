#include "orvexdb/folder_import.h"

#include <algorithm>
#include <optional>

#include "folderstore/folder_index.h"
#include "folderstore/memo_alarm.h"
#include "folderstore/record_writers.h"
#include "folderstore/sorted_order.h"
#include "orvexdb/cell_values.h"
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

Outcome<std::string> import_folder(DataDirectory& dir, const ImportRequest& request) {
    auto name = TRY(checked_folder_name(request.folder_name));
    auto today = date_created_value(request.today);
    if (!today || today->empty())
        return fail("the date \"" + request.today + "\" for rows without one is not a date of the form " +
                    std::string(date_forms));
    auto bytes = TRY(read_whole_file(request.csv_file));
    auto csv_name = request.csv_file.string();

    // The first pass checks every row and measures the fields; no row is kept. As when the
    // rows were read first and checked after, a syntax error anywhere in the file is the one
    // reported, else the first refused value.
    ImportPlan plan;
    CsvRow header;
    bool have_header = false;
    std::optional<std::string> refused;
    ImportPlan::Row row;  // one row's values at a time
    std::size_t records = 0;
    int deleted = 0;
    auto first_pass = read_csv_rows(bytes, [&](const CsvRow& cells) {
        if (refused) return true;  // the rest of the file only for its syntax
        if (!have_header) {
            have_header = true;
            header = cells;
            if (auto columns = plan_columns(cells, request.transliteration))
                plan = std::move(*columns);
            else
                refused = columns.error();
            return true;
        }
        if (auto taken = row_values(plan, cells, *today, request.transliteration, row); !taken) {
            refused = taken.error();
            return true;
        }
        measure_row(plan, row);
        ++records;
        deleted += row.deleted;
        return true;
    });
    if (!first_pass) return fail(describe(first_pass.error(), csv_name));
    if (!have_header)
        return fail(csv_name +
                    describe(InputError{1, 0, "the file is empty; it needs a header row naming the fields"}, ""));
    if (refused) return fail(csv_name + *refused);
    TRY_MAP(check_record_length(plan, header), [&](const std::string& e) { return csv_name + e; });

    // Where the folder goes.
    auto index = TRY(dir.index_records());
    if (std::find(index.begin(), index.end(), pad_folder_name(name)) != index.end())
        return fail("folder " + name + " already exists");
    auto prefix = dir.drive_prefix();
    auto data_name = folder_data_file_name(prefix, name);
    if (dir.exists(data_name)) return fail("a data file for " + name + " already exists (" + name + ".F)");
    auto ct2 = TRY(dir.read("CT2"));
    if (ct2.size() % layout_record_length != 0)
        return fail("CT2 is damaged: its length " + std::to_string(ct2.size()) +
                    " is not a whole number of 88-byte layouts");
    int number = static_cast<int>(ct2.size() / layout_record_length) + 1;
    if (number > 9999) return fail("CT2 already holds 9999 folders");

    LayoutValues values;
    values.number_of_fields = static_cast<int>(plan.field_columns.size());
    values.record_length = date_field_width;
    for (int k = 1; k <= values.number_of_fields; ++k) {
        values.widths[k] = plan.columns[static_cast<std::size_t>(plan.field_columns[k - 1])].width;
        values.record_length += values.widths[k];
    }
    values.widths[date_field] = date_field_width;
    auto layout = layout_record(values);
    if (auto check = parse_layout_record(number, layout); !check)
        return fail("internal error: " + check.error().message);

    // The second pass writes the records straight into the data file's bytes, whose size is
    // known now.
    const auto record_length = static_cast<std::size_t>(values.record_length);
    std::string data((records + 1) * record_length, ' ');
    std::vector<std::size_t> field_offsets;
    for (std::size_t offset = 0, k = 1; k <= static_cast<std::size_t>(values.number_of_fields); ++k) {
        field_offsets.push_back(offset);
        offset += static_cast<std::size_t>(values.widths[k]);
    }
    const std::size_t date_offset = record_length - date_field_width;
    auto put_record = [&](std::size_t record, const std::vector<std::string>& fields, std::string_view date) {
        char* at = data.data() + record * record_length;
        for (std::size_t f = 0; f < fields.size() && f < field_offsets.size(); ++f)
            fields[f].copy(at + field_offsets[f], static_cast<std::size_t>(values.widths[f + 1]));
        date.copy(at + date_offset, date_field_width);
    };
    std::vector<std::string> names;
    for (int column : plan.field_columns) names.push_back(plan.columns[static_cast<std::size_t>(column)].name);
    put_record(0, names, header_date_field(number));
    std::size_t written = 0;
    bool past_header = false, same = true;  // the first pass took every row: the second takes them again
    auto second_pass = read_csv_rows(bytes, [&](const CsvRow& cells) {
        if (!past_header) return past_header = true;
        if (written == records || !row_values(plan, cells, *today, request.transliteration, row)) return same = false;
        ++written;
        put_record(written, row.fields, row.deleted ? deleted_date_field(row.date) : row.date);
        return true;
    });
    if (!second_pass || !same || written != records)
        return fail("internal error: the second reading of " + csv_name + " differs from the first");
    std::string().swap(bytes);  // the CSV is no longer needed while the files are written

    // The index: the first free slot, else a new record after the whole ones.
    auto new_index = std::string();
    bool placed = false;
    for (auto& record : index) {
        if (!placed && is_free_slot(record)) {
            record = pad_folder_name(name);
            placed = true;
        }
        new_index += record;
    }
    if (!placed) new_index += pad_folder_name(name);

    // ALRM: a record for every folder up to this one, so none of them reads as zero bytes,
    // which would sound its alarm at every pick.
    auto alarms = TRY(dir.read(alarm_file));
    std::string new_alarms = alarms;
    auto want = static_cast<std::size_t>(number) * alarm_record_length;
    if (new_alarms.size() % alarm_record_length != 0)
        new_alarms.resize((new_alarms.size() / alarm_record_length + 1) * alarm_record_length, ' ');
    while (new_alarms.size() < want) new_alarms += alarm_record("", no_alarm_time);
    new_alarms.replace(want - alarm_record_length, alarm_record_length, alarm_record("", no_alarm_time));

    auto numbers = TRY(dir.folder_numbers());
    numbers.set(number, name);

    FileChanges changes;
    add_missing_control_files(dir, changes);
    changes.put(data_name, std::move(data));
    changes.put(std::string(folder_map_file), numbers.text());
    changes.put("CT2", ct2 + layout);
    changes.put(std::string(alarm_file), new_alarms);
    changes.put(std::string(folder_index_file), new_index);
    if (dir.exists(sorted_order_file_name(number))) changes.remove(sorted_order_file_name(number));
    if (request.current == CurrentFolder::MakeCurrent) {
        changes.put("NC", current_folder_record(number));
        changes.put("C2", data_file_record(prefix, name));
    }
    TRY(changes.commit(dir));

    // Counted as list counts them, so the two never disagree about the same folder.
    return "folder " + std::to_string(number) + " " + name + ": " +
           std::to_string(records - static_cast<std::size_t>(deleted)) + " records (and " + std::to_string(deleted) +
           " deleted), " + std::to_string(values.number_of_fields) + " fields, record length " +
           std::to_string(values.record_length) +
           (request.transliteration == Transliteration::Closest
                ? "; " + std::to_string(plan.transliterated_cells) +
                      (plan.transliterated_cells == 1 ? " cell" : " cells") + " transliterated to code page 437"
                : std::string()) +
           (request.current == CurrentFolder::MakeCurrent ? "; now the current folder" : "");
}

}  // namespace orvex::orvexdb
