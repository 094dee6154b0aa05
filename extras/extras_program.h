#pragma once
// extras as one key-driven state machine: `state.resume` says what the next step is; each
// handler draws, sets the next resume point and returns. A failing file operation comes back
// out of `step` and reaches handle_extras_error, which ends the program with its message.

#include <optional>

#include "extras/extras_state.h"
#include "platform/program_loop.h"
#include "platform/system.h"

namespace orvex::extras {

class ExtrasProgram {
public:
    explicit ExtrasProgram(System& system) : sys(system) {}

    Wants wants() const;
    Result<void> step(std::optional<Key> key);
    void handle_error(DosError error);

    Console& console() { return sys.console; }

    System& sys;
    ExtrasState state;
    // 1 when a file error ended the program, so a failure never reads as success.
    int exit_status = 0;
};

// Runs extras from its start prompt until it ends; its exit status.
int run_extras(System& system);

}  // namespace orvex::extras
