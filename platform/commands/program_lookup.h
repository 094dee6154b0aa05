#pragma once
// Where the command interpreter finds the program a command line names: in the current
// directory (the name as given, then with .EXE or .COM added when it has none), then on the
// host PATH under its name lower-cased without a DOS program extension (VIM.EXE runs vim).
// COMMAND and COMMAND.COM are the user's $SHELL. The print spooler finds its program on the
// host PATH the same way.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

class DosFileSystem;

std::optional<std::filesystem::path> find_program(std::string_view word, const DosFileSystem& files);

// The full path of an executable `name` on the host PATH ("" when there is none); a name with
// a "/" is taken as a path of its own.
std::string find_on_path(const std::string& name);

}  // namespace orvex
