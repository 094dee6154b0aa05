#pragma once
// The commands the command interpreter carries out in the program's own process, so that
// their effect stays in force: "X:" and CD / CHDIR in all their forms. A bad drive or
// directory writes the DOS message at the cursor and changes nothing.

#include <string_view>

namespace orvex {

class Console;
class DosFileSystem;

inline constexpr std::string_view invalid_drive_message = "Invalid drive specification";
inline constexpr std::string_view invalid_directory_message = "Invalid directory";
inline constexpr std::string_view bad_command_message = "Bad command or file name";

// The line as the interpreter takes it: cut at a zero byte, outer blanks removed.
std::string_view command_text(std::string_view line);

// True when the line is one of these commands (and has been carried out).
bool run_builtin_command(std::string_view line, DosFileSystem& files, Console& console);

}  // namespace orvex
