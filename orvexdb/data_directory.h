#pragma once
// A data directory as orvexdb sees it: the control files and folders read as bytes through
// the platform's DOS names (so names resolve exactly as the programs resolve them), and
// changes gathered and then moved into place together.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "folderstore/folder_layout.h"
#include "platform/files/dos_filesystem.h"
#include "platform/result.h"
#include "orvexdb/folder_numbers.h"

namespace orvex::orvexdb {

template <class T = void>
using Outcome = Result<T, std::string>;  // the message for the user

// A host file's bytes, read with plain system calls (a directory or unreadable file is an
// error, never an exception).
Outcome<std::string> read_whole_file(const std::filesystem::path& path);
// Its first `bytes` bytes (fewer when it is shorter).
Outcome<std::string> read_file_start(const std::filesystem::path& path, std::size_t bytes);
// Every byte written to `fd` (a short write is carried on); the failure names `target`.
Outcome<> write_all(int fd, std::string_view bytes, const std::filesystem::path& target);

// CT2 holds the record length in four characters: no folder's records are wider than this.
inline constexpr int widest_record = 9999;

enum class FolderBytes { Whole, Header };

// A folder found by name: where its data file is and how its records are laid out.
struct FolderRef {
    int number = 0;
    std::string name;               // as the index holds it, trailing blanks removed
    std::int64_t index_record = 0;  // 0 when the index does not list it
    std::string data_file_name;     // the 12-character form
    std::filesystem::path data_path;
    folderstore::LayoutValues layout;
    std::string data;              // the data file's bytes (only its header record: FolderBytes::Header)
    std::int64_t data_length = 0;  // of the whole file

    std::int64_t record_count() const { return data_length / layout.record_length; }
    // Record k (from 1), zero bytes past the end of the file as the record files give them.
    std::string record(std::int64_t k) const;
    // Field f (1-21) of a record.
    std::string_view field(std::string_view record, int f) const;
};

class DataDirectory {
public:
    static Outcome<DataDirectory> open(const std::filesystem::path& directory);

    const std::filesystem::path& directory() const { return directory_; }
    DosFileSystem& files() { return fs_; }

    Outcome<std::filesystem::path> host_path(std::string_view dos_name) const;
    bool exists(std::string_view dos_name) const;
    // A file's bytes; a missing file reads as empty, as the record files would create it.
    Outcome<std::string> read(std::string_view dos_name) const;

    // The drive prefix for new folders: that of C2 when it has one, else the current drive.
    std::string drive_prefix() const;
    // The folder number in NC (0 when none); the 12 characters of C2.
    int current_folder_number() const;
    std::string current_data_file_name() const;

    // The index's records (8 bytes each).
    Outcome<std::vector<std::string>> index_records() const;
    // `Header` reads only the start of the data file, enough for its header record: for a
    // caller that reads the records as it goes, or refuses a folder by its length.
    Outcome<FolderRef> find_folder(std::string_view name, FolderBytes bytes = FolderBytes::Whole) const;
    // The folder's data file, its number and layout not yet known.
    Outcome<FolderRef> locate_folder(std::string_view name, FolderBytes bytes = FolderBytes::Whole) const;
    // Folder names to numbers, as orvexdb keeps them (empty when the file is missing).
    Outcome<FolderNumbers> folder_numbers() const;
    // The folder other than `name` that `numbers` gives layout `number` to, as long as its data
    // file is still there ("" when there is none).
    std::string other_holder(const FolderNumbers& numbers, int number, std::string_view name) const;

private:
    Outcome<int> folder_number(const FolderRef& folder, std::string_view ct2) const;
    DataDirectory(std::filesystem::path directory, DosFileSystem fs)
        : directory_(std::move(directory)), fs_(std::move(fs)) {}
    std::filesystem::path directory_;
    DosFileSystem fs_;
};

// How many layouts CT2's bytes hold, and layout `number` of them (1 to that many), checked as
// the loader checks it.
int layout_count(std::string_view ct2);
Result<folderstore::LayoutValues, folderstore::LoadError> ct2_layout(std::string_view ct2, int number);
// Whether the folder's data file is a whole number of records laid out as `layout`, the
// header record at least.
bool layout_fits(const FolderRef& folder, const folderstore::LayoutValues& layout);

// The number orvexdb leaves in field 21 of a data file's header record (a field the programs
// never read): the number, blank-filled. It travels with the data file when the folder tool
// renames it, so a renamed folder is still found.
std::string header_date_field(int folder_number);
// Whether the header record, laid out as `layout`, holds that mark of `number` to the byte.
bool header_names_number(const FolderRef& folder, const folderstore::LayoutValues& layout, int number);

// Folder names as the folder tool takes them: 1-8 of letters, digits, "-" and "_", capitals.
Outcome<std::string> checked_folder_name(std::string_view name);

}  // namespace orvex::orvexdb
