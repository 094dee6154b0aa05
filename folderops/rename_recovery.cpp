#include "folderops/rename_recovery.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>

#include "folderops/current_folder_record.h"
#include "folderops/index_records.h"
#include "folderstore/folder_index.h"
#include "platform/files/dos_path.h"

namespace orvex::folderops {

namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

// The file a data-file name resolves to. Only regular files count, never followed through a
// symbolic link: a link is a name of its own, not a second name of the file.
std::optional<FileIdentity> identity(const DosFileSystem& files, const std::string& dos_name) {
    auto host = files.resolve(dos_name);
    if (!host) return std::nullopt;
    struct stat st;
    if (::lstat(host->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// The folder name of a data file's host name ("abc.f" is ABC), when it can be one.
std::optional<std::string> folder_name_of(std::string_view host_name) {
    if (host_name.size() < 3 || !equal_ignoring_case(host_name.substr(host_name.size() - 2), ".F")) return std::nullopt;
    std::string name = upper_ascii(host_name.substr(0, host_name.size() - 2));
    if (name.empty() || name.size() > folderstore::folder_index_record_length) return std::nullopt;
    return name;
}

}  // namespace

void finish_interrupted_rename(FolderProgram& p) {
    auto& records = p.sys.records;
    auto& files = p.sys.files;
    auto c2 = read_current_folder(records);
    auto index = folderstore::read_folder_index(records);
    if (!c2 || !index) return;

    std::set<std::string> indexed;
    std::map<FileIdentity, std::string> indexed_files;  // the file each indexed name holds
    for (const auto& record : *index) {
        if (folderstore::is_free_slot(record)) continue;
        std::string padded = folderstore::pad_folder_name(record);
        indexed.insert(padded);
        if (auto id = identity(files, c2->data_file_name(padded))) indexed_files.emplace(*id, padded);
    }
    auto present = files.matching(c2->short_data_file_name("*"));
    if (!present) return;
    for (const auto& host_name : *present) {
        auto name = folder_name_of(host_name);
        if (!name) continue;
        const std::string padded = folderstore::pad_folder_name(*name);
        if (indexed.contains(padded)) continue;
        auto id = identity(files, c2->data_file_name(padded));
        if (!id) continue;
        auto same = indexed_files.find(*id);
        if (same == indexed_files.end()) continue;
        // The index already holds the other name: the rename had got that far, or had not
        // yet begun on it. Either way the indexed name is the folder's, and C2 goes with it.
        if (c2->names(padded)) {
            if (!write_current_folder(records, c2->renamed(same->second))) continue;
            if (auto again = read_current_folder(records)) c2 = std::move(again);
        }
        (void)files.remove_name(c2->short_data_file_name(padded));
    }
}

}  // namespace orvex::folderops
