#pragma once
// DOS names on the host: a drive table with per-drive current directories, "\" paths,
// upper-cased names, blank fill before the dot, case-insensitive lookup, rename that never
// replaces. A name never reaches a host path outside its drive's mount: "." and ".." are
// taken within the drive and no component may hold a "/".

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace orvex {

struct DosPath;

class DosFileSystem {
public:
    // No drives; `mount` adds them (tests build small drive trees this way).
    DosFileSystem() = default;

    // Drive C mounted at the start directory's parent, the start directory being C:\ORVEX
    // whatever its host name; `drives_setting` (ORVEX_DRIVES, "C=/path;D=/other", may be null)
    // adds or replaces mounts, relative paths taken from the start directory. The current
    // drive and directory are where the start directory lies. 64 for a malformed setting,
    // 76 for a mount that is not a directory or a start directory on no drive.
    static Result<DosFileSystem> from_setting(const std::filesystem::path& start_directory, const char* drives_setting);

    // Mounts (or remounts) a drive at a host directory; its current directory is its root.
    Result<void> mount(char letter, const std::filesystem::path& root);
    bool is_mounted(char letter) const;

    // The host path a DOS file name names. An existing file is found by its exact host name
    // first, then case-insensitively (the first in sorted order); a name not found gives the
    // upper-case host name it would be created under. 64 for control characters, wildcards or
    // a name that is no file name, 76 for an unmounted drive or missing directory.
    Result<std::filesystem::path> resolve(std::string_view dos_name) const;
    // Whether the name names an existing entry.
    bool exists(std::string_view dos_name) const;

    // Host names of the files matching a pattern ("*", "?"), in sorted order; may be empty.
    Result<std::vector<std::string>> matching(std::string_view dos_pattern) const;
    // Deletes every file matching a pattern ("*", "?"); 53 when nothing matches.
    Result<void> delete_matching(std::string_view dos_pattern);
    // Renames without ever replacing: 58 when the target exists, 53 when the source is
    // missing, 64 for a refused name.
    Result<void> rename(std::string_view from, std::string_view to);
    // Gives an existing file a second name, never replacing: 58 when the new name exists (the
    // same name included), 53 when the file is missing, 64 for a refused name, and 5 where the
    // file system cannot give one file two names (no hard links there, too many links, another
    // device), for the caller to rename instead. The new name is on disk when this returns.
    // With both names on the same data, a caller can make records name the new one and only
    // then remove the old: a kill at any point leaves every record naming a file that exists.
    Result<void> add_name(std::string_view existing, std::string_view new_name);
    // Removes exactly the entry a name resolves to (no pattern); 53 when it is missing. The
    // data stays while the file has another name.
    Result<void> remove_name(std::string_view name);

    // The host calls behind add_name and remove_name, in the form of link(2) and unlink(2):
    // 0, or -1 with errno set. Empty calls are the host's own; tests put a file system without
    // hard links, or a removal that fails, in their place.
    struct NameCalls {
        std::function<int(const char* existing, const char* new_name)> link = {};
        std::function<int(const char* name)> unlink = {};
    };
    void set_name_calls(NameCalls calls) { name_calls_ = std::move(calls); }

    char current_drive() const { return current_drive_; }
    // "X:" and the CD forms of the command interpreter. 76 for an unmounted drive or a
    // directory that does not exist.
    Result<void> change_drive(char letter);
    Result<void> change_directory(std::string_view dos_path);  // may name a drive: sets its directory only
    // The DOS form of a drive's current directory, e.g. "\ORVEX" ("" for an unmounted drive).
    std::string current_directory(char letter) const;
    // The host directory of the current drive's current directory.
    std::filesystem::path current_host_directory() const;
    // The host directory of a drive's current directory (76 when it is gone or unmounted).
    Result<std::filesystem::path> host_directory(char letter) const;

private:
    struct Drive {
        std::filesystem::path root;                  // host directory of the drive's root
        std::vector<std::string> directory;          // DOS components below the root; {"ORVEX"}
        std::map<std::string, std::string> aliases;  // root-level DOS name -> host name
    };

    const Drive* drive(char letter) const;
    // The drive and the absolute DOS components a path names ("." and ".." applied).
    Result<std::pair<char, std::vector<std::string>>> absolute(const DosPath& path) const;
    // Host path of existing directories along `components`; 76 when one is missing.
    Result<std::filesystem::path> host_directory_of(const Drive& d, const std::vector<std::string>& components) const;
    struct Split {
        std::filesystem::path directory;
        std::string last;  // normalised DOS form of the final component
    };
    Result<Split> split_file_name(std::string_view dos_name, bool allow_wildcards) const;

    int host_link(const std::filesystem::path& existing, const std::filesystem::path& new_name) const;
    int host_unlink(const std::filesystem::path& name) const;

    std::map<char, Drive> drives_;
    char current_drive_ = 'C';
    NameCalls name_calls_;
};

}  // namespace orvex
