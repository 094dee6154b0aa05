#pragma once
// DOS names on the host: a drive table with per-drive current directories, "\" paths,
// upper-cased names, blank fill before the dot, case-insensitive lookup, rename that never
// replaces. (Sketch of the interface other modules call; the platform owns the details.)

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace orvex {

class DosFileSystem {
public:
    // Drive C mounted at the start directory's parent, the start directory being C:\ORVEX
    // whatever its host name; `drives_setting` (ORVEX_DRIVES, may be null) adds mounts.
    static Result<DosFileSystem> from_setting(const std::filesystem::path& start_directory,
                                              const char* drives_setting);

    // The host path a DOS name names. An existing file is found by its exact host name first,
    // then case-insensitively; a name not found gives the upper-case host name it would be
    // created under. 64 for control characters, 76 for an unmounted drive or missing directory.
    Result<std::filesystem::path> resolve(std::string_view dos_name) const;

    // Deletes every file matching a pattern ("*", "?"); 53 when nothing matches.
    Result<void> delete_matching(std::string_view dos_pattern);
    // Renames without ever replacing: 58 when the target exists, 53 when the source is missing.
    Result<void> rename(std::string_view from, std::string_view to);

    char current_drive() const { return current_drive_; }
    // "X:" and the CD forms of the command interpreter.
    Result<void> change_drive(char letter);
    Result<void> change_directory(std::string_view dos_path);  // may name a drive: sets its directory only
    // The DOS form of a drive's current directory, e.g. "\ORVEX".
    std::string current_directory(char letter) const;
    // The host directory of the current drive's current directory.
    std::filesystem::path current_host_directory() const;

private:
    struct Drive {
        std::filesystem::path root;  // host directory of the drive's root
        std::string directory;       // DOS form below the root, "" for the root; e.g. "ORVEX"
    };
    std::map<char, Drive> drives_;
    char current_drive_ = 'C';
};

}  // namespace orvex
