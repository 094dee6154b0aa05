/*
 * Reads the current folder's record from C2, derives data-file names from it and writes it back.
 * Names for files on disk go through drive_prefix, which accepts only a drive letter and a colon,
 * while comparing and renaming the record use its first two characters unchecked.
 */
#include "folderops/current_folder_record.h"

#include "folderops/folder_state.h"
#include "folderops/index_records.h"
#include "folderstore/folder_index.h"

namespace orvex::folderops {

namespace {
constexpr std::int64_t record_length = 12;

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

std::string CurrentFolderRecord::drive_prefix() const {
    // Indexing the text is sound because present is set only for a text of exactly 12 characters.
    if (!present || !is_drive_letter(text[0]) || text[1] != ':') return {};
    return text.substr(0, 2);
}

std::string CurrentFolderRecord::data_file_name(std::string_view padded_name) const {
    std::string prefix = drive_prefix();
    if (prefix.empty()) return folderstore::pad_folder_name(padded_name) + ".F";
    return folderstore::folder_data_file_name(prefix, padded_name);
}

// With the prefix "C:", a name of "WORK" and four blanks gives "C:WORK.F".
std::string CurrentFolderRecord::short_data_file_name(std::string_view padded_name) const {
    return drive_prefix() + std::string(without_trailing_blanks(padded_name)) + ".F";
}

// Takes the prefix from the record itself, so only the name part decides, even when the first two
// characters are no drive.
bool CurrentFolderRecord::names(std::string_view padded_name) const {
    return present && text == folderstore::folder_data_file_name(text.substr(0, 2), padded_name);
}

std::string CurrentFolderRecord::renamed(std::string_view padded_new_name) const {
    return folderstore::folder_data_file_name(text.substr(0, 2), padded_new_name);
}

Result<CurrentFolderRecord> read_current_folder(RecordFiles& records) {
    auto length = TRY(records.length(current_folder_file));
    CurrentFolderRecord c2;
    // A short file is not an error: the caller gets a record with present false.
    if (length < record_length) return c2;
    TRY(records.read(current_folder_file, 1));
    auto field = TRY(records.field(current_folder_file, 1));
    if (field.size() != record_length) return c2;
    c2.present = true;
    c2.text = std::string(field);
    return c2;
}

Result<void> write_current_folder(RecordFiles& records, std::string_view text) {
    TRY(records.fill_field(current_folder_file, 1, text));
    TRY(records.write(current_folder_file, 1));
    return records.sync(current_folder_file);
}

}  // namespace orvex::folderops
