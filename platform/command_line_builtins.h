#pragma once
// The options every program answers without declaring them, shared by the reader of the
// command line and the help that lists them.

#include "platform/command_line.h"

namespace orvex::command_line_builtins {

inline constexpr ProgramOption help{"--help", "", "show this help and end (also -h)"};
inline constexpr ProgramOption version{"--version", "", "show the version and end"};
// Only a program of subcommands has it: the help of each one, in one text to read or search.
inline constexpr ProgramOption help_all{"--help-all", "", "show the help of every subcommand and end"};

}  // namespace orvex::command_line_builtins
