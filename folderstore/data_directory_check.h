#pragma once
// Whether a program was started in a data directory. The programs open their control files
// as the suite's own programs did, which creates a file that is missing; started anywhere
// else by mistake, they would leave empty NC, C2 and CT2 behind. So each program looks first
// and, where they are missing, says what to do instead of starting.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/dos_filesystem.h"

namespace orvex::folderstore {

// The control files every data directory holds (made by the suite, or by `orvexdb init`).
inline constexpr std::array<std::string_view, 3> data_directory_files{"NC", "C2", "CT2"};

// Those of them the current directory lacks (as the programs would look them up), in order.
std::vector<std::string> missing_data_directory_files(const DosFileSystem& files);

// One line for `program` to say before it ends unstarted, or nothing in a data directory.
std::optional<std::string> not_a_data_directory(const DosFileSystem& files, std::string_view program);

// One line for `program` in a data directory that holds no folder yet (CT2 has no layout, as
// `orvexdb init` leaves it), naming the step that makes one; nothing once there is a folder.
std::optional<std::string> no_folder_yet(const DosFileSystem& files, std::string_view program);

// What each program asks before it starts: the first of the two lines above that applies.
std::optional<std::string> start_refusal(const DosFileSystem& files, std::string_view program);

}  // namespace orvex::folderstore
