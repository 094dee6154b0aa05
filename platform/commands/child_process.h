#pragma once
// Runs a host program and waits for it: no shell, the given directory, and, when the process
// has a terminal, its own process group as the terminal's foreground, so Ctrl-C and Ctrl-Z
// typed in the child reach the child and not this program.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_error.h"

namespace orvex {

struct ChildExit {
    bool exited = false;  // false: ended by a signal
    int status = 0;       // exit code, or the signal number
};

// argv[0] is the name the child sees. 53 when the program could not be started (not a host
// program, directory gone), 57 when no process can be made.
Result<ChildExit> run_child(const std::filesystem::path& program, const std::vector<std::string>& argv,
                            const std::filesystem::path& directory);

}  // namespace orvex
