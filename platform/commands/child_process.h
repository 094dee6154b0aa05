#pragma once
// Runs a host program and waits for it: no shell, the given directory, and, when the process
// has a terminal, its own process group as the terminal's foreground, so Ctrl-C and Ctrl-Z
// typed in the child reach the child and not this program.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_error.h"

namespace orvex {

struct ChildExit {
    bool exited = false;  // false: ended by a signal
    int status = 0;       // exit code, or the signal number
};

// The number of a signal that asks this program to end (SIGTERM, SIGHUP), 0 while none has.
using StopSignal = std::function<int()>;

// How long a child asked to end is given before it is killed.
constexpr std::chrono::milliseconds child_grace_time{2000};

// argv[0] is the name the child sees. 53 when the program could not be started (not a host
// program, directory gone), 57 when no process can be made. When `stop_signal` names a signal
// while the child runs, the signal is passed on to the child's process group, which is given
// child_grace_time to end and is then killed, so the program can end as it was asked to.
Result<ChildExit> run_child(const std::filesystem::path& program, const std::vector<std::string>& argv,
                            const std::filesystem::path& directory, const StopSignal& stop_signal = {});

}  // namespace orvex
