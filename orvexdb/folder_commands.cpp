/*
 * Carries out the orvexdb subcommands that act on whole folders or on one record. The changing
 * ones share a pattern: look up the folder, check the request in full, queue new file contents in
 * a FileChanges and commit once, so a refused request leaves the directory untouched. list_folders
 * only reads. The edit lock is not taken here; a caller that needs it must hold it from before the
 * read until the commit has returned.
 */
#include "orvexdb/folder_commands.h"

#include "folderstore/data_directory_check.h"
#include "folderstore/folder_index.h"
#include "folderstore/record_writers.h"
#include "orvexdb/file_changes.h"
#include "orvexdb/folder_import.h"
#include "orvexdb/text_codec.h"

namespace orvex::orvexdb {

using namespace folderstore;

Outcome<std::string> init_directory(DataDirectory& dir) {
    // NC alone marks a directory as set up; other files being present does not stop the command.
    if (dir.exists("NC")) return fail("this is a data directory already (NC exists)");
    FileChanges changes;
    add_missing_control_files(dir, changes);
    TRY(changes.commit(dir));
    return "empty data directory made in " + dir.directory().string();
}

Outcome<std::string> use_folder(DataDirectory& dir, std::string_view name) {
    auto folder = TRY(dir.find_folder(name));
    FileChanges changes;
    // NC identifies the current folder by number and C2 by data file name. Both go into one commit
    // so that they cannot end up naming different folders.
    changes.put("NC", current_folder_record(folder.number));
    changes.put("C2", folder.data_file_name);
    TRY(changes.commit(dir));
    return "folder " + std::to_string(folder.number) + " " + folder.name + " is now the current folder";
}

Outcome<std::string> name_folder_number(DataDirectory& dir, std::string_view name, int number) {
    // The number is what this command is about to settle, so the folder is located from its header
    // bytes and not through find_folder, which the commands needing a known number use.
    auto folder = TRY(dir.locate_folder(name, FolderBytes::Header));
    auto ct2 = TRY(dir.read("CT2"));
    const auto layouts = layout_count(ct2);
    if (number < 1 || number > layouts)
        return fail("CT2 holds layouts 1 to " + std::to_string(layouts) + ", not " + std::to_string(number));
    auto layout = TRY_MAP(ct2_layout(ct2, number), [&](const LoadError& e) { return e.message; });
    // A layout that does not fit would cut the data file into records at the wrong places, so the
    // mapping is refused before anything is stored.
    if (!layout_fits(folder, layout))
        return fail("layout " + std::to_string(number) + " (record length " + std::to_string(layout.record_length) +
                    ") does not fit " + folder.data_path.filename().string() + " (" +
                    std::to_string(folder.data_length) + " bytes)");
    auto numbers = TRY(dir.folder_numbers());
    // Two folders must not share a layout number; an empty answer means no other folder holds it.
    if (auto held = dir.other_holder(numbers, number, folder.name); !held.empty())
        return fail("layout " + std::to_string(number) + " belongs to folder " + held);
    numbers.set(number, folder.name);
    FileChanges changes;
    changes.put(std::string(folder_map_file), numbers.text());
    TRY(changes.commit(dir));
    return "folder " + folder.name + " is folder " + std::to_string(number);
}

Outcome<std::string> list_folders(DataDirectory& dir) {
    // An empty table would tell a user in the wrong directory that it holds no folders.
    std::string missing;
    // Gathers all the absent names first, so that one message lists them together.
    for (auto name : folderstore::data_directory_files)
        if (!dir.exists(name)) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (!missing.empty())
        return fail(dir.directory().string() + " is not a data directory (it has no " + missing +
                    "); make one with \"orvexdb init\" or name one with --dir");
    auto index = TRY(dir.index_records());
    auto current = dir.current_data_file_name();
    std::string out = "     No  Name      Records  Deleted\n";
    for (const auto& record : index) {
        if (is_free_slot(record)) continue;
        // The name is stored padded with blanks. If nothing but blanks were found, npos + 1 wraps
        // to 0 and the name is empty.
        auto end = record.find_last_not_of(' ');
        auto name = record.substr(0, end + 1);
        // A folder that cannot be opened gets a line with its reason, and the listing goes on with
        // the next one.
        auto folder = dir.find_folder(name);
        // The current data file name is 12 characters with the padded folder name in positions 2
        // to 9, so it is compared with the index record before trimming. The size test comes first
        // because substr throws when it starts past the end.
        bool is_current = current.size() == 12 && current.substr(2, 8) == record;
        std::string line = is_current ? " * " : "   ";
        if (!folder) {
            // The index may hold any bytes; they reach the terminal as glyphs, never raw.
            std::string why;
            for (unsigned char c : folder.error()) why += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
            out += line + "   ?  " + cp437_to_utf8(record) + "  (" + why + ")\n";
            continue;
        }
        long long records = 0, deleted = 0;
        // Record 1 is the header, so data starts at 2: a record_count of 5 means four data
        // records.
        for (std::int64_t k = 2; k <= folder->record_count(); ++k) {
            ++records;
            deleted += is_deleted_record(folder->field(folder->record(k), date_field));
        }
        auto number = std::to_string(folder->number);
        // The Records column counts live records only: four with one deleted show as 3 and 1.
        auto count = std::to_string(records - deleted);
        auto gone = std::to_string(deleted);
        // The min keeps the unsigned subtraction from wrapping. Number 12 gets two blanks in
        // front, and one longer than four digits gets none and pushes the line wider.
        line += std::string(4 - std::min<std::size_t>(4, number.size()), ' ') + number + "  " +
                pad_folder_name(folder->name) + std::string(9 - std::min<std::size_t>(9, count.size()), ' ') + count +
                std::string(9 - std::min<std::size_t>(9, gone.size()), ' ') + gone;
        out += line + "\n";
    }
    return out;
}

Outcome<std::string> set_alarm(DataDirectory& dir, std::string_view name, std::string_view time,
                               std::string_view today) {
    auto folder = TRY(dir.find_folder(name));
    std::string alarm_time;
    if (time == "off") {
        alarm_time = no_alarm_time;
    } else {
        // Checks the two digits at position at and that their value is no more than most. The
        // casts are needed because isdigit is undefined for negative char values.
        auto two = [&](std::size_t at, int most) {
            if (!std::isdigit(static_cast<unsigned char>(time[at])) ||
                !std::isdigit(static_cast<unsigned char>(time[at + 1])))
                return false;
            return (time[at] - '0') * 10 + (time[at + 1] - '0') <= most;
        };
        // The length is tested first, so the indexes that follow, up to 7, all exist. 23:59:59
        // passes, while 24:00:00 fails on the hours.
        if (time.size() != 8 || time[2] != ':' || time[5] != ':' || !two(0, 23) || !two(3, 59) || !two(6, 59))
            return fail("the alarm time \"" + std::string(time) + "\" is not hh:mm:ss (00:00:00 to 23:59:59) or off");
        alarm_time = time;
    }
    auto alarms = TRY(dir.read("ALRM"));
    std::string bytes = alarms;
    const std::size_t length = 19;
    // Fills a partial last record with blanks, so that records appended later start on a 19-byte
    // boundary: 40 bytes become 57.
    if (bytes.size() % length != 0) bytes.resize((bytes.size() / length + 1) * length, ' ');
    // Alarm records are placed by folder number, counted from 1. Folder 3 owns bytes 38 to 56, so
    // the file must reach 57 bytes; the gap is filled with records that have no alarm.
    auto want = static_cast<std::size_t>(folder.number) * length;
    while (bytes.size() < want) bytes += alarm_record("", no_alarm_time);
    // The whole record is replaced, so turning an alarm off also writes today into it.
    bytes.replace(want - length, length, alarm_record(today, alarm_time));
    FileChanges changes;
    changes.put("ALRM", bytes);
    TRY(changes.commit(dir));
    return time == "off" ? "memo alarm of folder " + folder.name + " turned off"
                         : "memo alarm of folder " + folder.name + " set to " + std::string(time);
}

Outcome<std::string> delete_record(DataDirectory& dir, std::string_view name, long long record) {
    auto folder = TRY(dir.find_folder(name));
    // Leaves out the header record. A folder with only a header has 0 data records, and every
    // number is then refused.
    auto data_records = folder.record_count() - 1;
    if (record < 1 || record > data_records)
        return fail("folder " + folder.name + " has data records 1 to " + std::to_string(data_records) + ", not " +
                    std::to_string(record));
    // Moves from the user's count to the file's: data record 1 is file record 2.
    auto k = record + 1;
    auto bytes = folder.record(k);
    // Succeeds without a commit, so repeating the command does not rewrite the data file.
    if (is_deleted_record(folder.field(bytes, date_field)))
        return "record " + std::to_string(record) + " of folder " + folder.name + " is deleted already";
    // Byte position of the date field, which follows the numbered fields. With a record length of
    // 50, data record 3 is file record 4 and starts at byte 150; the widths of fields 1 to
    // max_fields are then added.
    std::size_t at = static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(folder.layout.record_length);
    for (int f = 1; f <= max_fields; ++f) at += static_cast<std::size_t>(folder.layout.widths[f]);
    // Deletion only alters the date field. The replacement must be exactly date_field_width bytes,
    // or all later records would shift.
    folder.data.replace(at, date_field_width, deleted_date_field(folder.field(bytes, date_field)));
    FileChanges changes;
    changes.put(folder.data_file_name, folder.data);
    TRY(changes.commit(dir));
    return "record " + std::to_string(record) + " of folder " + folder.name + " marked deleted";
}

}  // namespace orvex::orvexdb
