/*
 * Turns a CSV file into a new numbered folder of a data directory. The rows are parsed and
 * planned, checked against the existing index, data files and layouts, and then encoded in memory
 * as a layout, data records, an index entry and an alarm record. All of it goes into one
 * FileChanges, whose commit is the only step that writes, so an earlier failure leaves the
 * directory unchanged.
 */
#include "tools/orvexdb/folder_import.h"

#include <algorithm>

#include "folderstore/folder_index.h"
#include "folderstore/memo_alarm.h"
#include "folderstore/record_writers.h"
#include "folderstore/sorted_order.h"
#include "tools/orvexdb/cell_values.h"
#include "tools/orvexdb/csv_table.h"
#include "tools/orvexdb/import_plan.h"
#include "tools/orvexdb/text_codec.h"

namespace orvex::orvexdb {

using namespace folderstore;

// Only queues changes; the caller commits them. A missing NC is taken as the sign of a directory
// not yet in use, and control files that exist are left alone.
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
    // An empty result is refused as well as a failed one, since this value fills in for every row
    // that gives no date.
    auto today = date_created_value(request.today);
    if (!today || today->empty())
        return fail("the date \"" + request.today + "\" for rows without one is not a date of the form " +
                               std::string(date_forms));
    auto bytes = TRY(read_whole_file(request.csv_file));
    auto csv_name = request.csv_file.string();
    auto rows = TRY_MAP(parse_csv(bytes), [&](const InputError& e) { return describe(e, csv_name); });
    // The plan's messages already start with ":line:column", so the file name is joined on without
    // a separator.
    auto plan = TRY_MAP(plan_folder(rows, *today, request.transliteration),
                        [&](const std::string& e) { return csv_name + e; });

    // Where the folder goes.
    auto index = TRY(dir.index_records());
    // Index entries are stored padded, so the name must be padded too before it can match.
    if (std::find(index.begin(), index.end(), pad_folder_name(name)) != index.end())
        return fail("folder " + name + " already exists");
    auto prefix = dir.drive_prefix();
    auto data_name = folder_data_file_name(prefix, name);
    // Catches a data file whose name is not in the index; without this check the commit would
    // replace its contents.
    if (dir.exists(data_name)) return fail("a data file for " + name + " already exists (" + name + ".F)");
    auto ct2 = TRY(dir.read("CT2"));
    if (ct2.size() % layout_record_length != 0)
        return fail("CT2 is damaged: its length " + std::to_string(ct2.size()) + " is not a whole number of 88-byte layouts");
    // Folder numbers follow position in CT2, counted from 1: 176 bytes hold two 88-byte layouts,
    // so the new folder is number 3.
    int number = static_cast<int>(ct2.size() / layout_record_length) + 1;
    if (number > 9999) return fail("CT2 already holds 9999 folders");

    LayoutValues values;
    values.number_of_fields = static_cast<int>(plan.field_columns.size());
    // The date field is part of every record but not of number_of_fields, so its width is counted
    // here. Fields of widths 10 and 8 give a record length of date_field_width + 18.
    values.record_length = date_field_width;
    for (int k = 1; k <= values.number_of_fields; ++k) {
        values.widths[k] = plan.columns[static_cast<std::size_t>(plan.field_columns[k - 1])].width;
        values.record_length += values.widths[k];
    }
    values.widths[date_field] = date_field_width;
    auto layout = layout_record(values);
    // The encoded layout is read back before anything is written, so one that the parser rejects
    // never reaches CT2.
    if (auto check = parse_layout_record(number, layout); !check)
        return fail("internal error: " + check.error().message);

    std::vector<std::string> names;
    for (int column : plan.field_columns) names.push_back(plan.columns[static_cast<std::size_t>(column)].name);
    // The first record carries the column names, with the folder's number in its date field; the
    // export reads its header from this record.
    std::string data = data_record(values, names, header_date_field(number));
    int deleted = 0;
    for (const auto& row : plan.rows) {
        data += data_record(values, row.fields, row.deleted ? deleted_date_field(row.date) : row.date);
        deleted += row.deleted;
    }

    // The index: the first free slot, else a new record after the whole ones.
    auto new_index = std::string();
    // Stops after one slot: an index of A, free, B, free becomes A, new, B, free. Without the flag
    // every free slot would take the name.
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
    // The length up to and including this folder's record. A partial last record is first filled
    // out with blanks, so that the records appended after it start on a boundary.
    auto want = static_cast<std::size_t>(number) * alarm_record_length;
    if (new_alarms.size() % alarm_record_length != 0)
        new_alarms.resize((new_alarms.size() / alarm_record_length + 1) * alarm_record_length, ' ');
    while (new_alarms.size() < want) new_alarms += alarm_record("", no_alarm_time);
    // Overwrites the record even if ALRM already reached this far, so the new folder does not
    // inherit an alarm left there. Records beyond it are kept.
    new_alarms.replace(want - alarm_record_length, alarm_record_length, alarm_record("", no_alarm_time));

    FileChanges changes;
    // Must come before the puts below: a later change to the same name wins, so in the reverse
    // order an empty CT2 or index would replace the real one.
    add_missing_control_files(dir, changes);
    changes.put(data_name, data);
    changes.put("CT2", ct2 + layout);
    changes.put(std::string(alarm_file), new_alarms);
    changes.put(std::string(folder_index_file), new_index);
    // An order file already present under this number was made before this folder existed and
    // cannot describe its records.
    if (dir.exists(sorted_order_file_name(number))) changes.remove(sorted_order_file_name(number));
    if (request.current == CurrentFolder::MakeCurrent) {
        // NC names the current folder by number and C2 by data file, so the two are changed
        // together.
        changes.put("NC", current_folder_record(number));
        changes.put("C2", data_file_record(prefix, name));
    }
    TRY(changes.commit(dir));

    auto records = plan.rows.size();
    return "folder " + std::to_string(number) + " " + name + ": " + std::to_string(records) + " records (" +
           std::to_string(deleted) + " deleted), " + std::to_string(values.number_of_fields) +
           " fields, record length " + std::to_string(values.record_length) +
           (request.transliteration == Transliteration::Closest
                ? "; " + std::to_string(plan.transliterated_cells) +
                      (plan.transliterated_cells == 1 ? " cell" : " cells") + " transliterated to code page 437"
                : std::string()) +
           (request.current == CurrentFolder::MakeCurrent ? "; now the current folder" : "");
}

}  // namespace orvex::orvexdb
