#pragma once
// folderops as one key-driven state machine: `state.resume` says what the next step is; each
// handler draws, sets the next resume point and returns. A failing file operation comes back
// out of `step` and reaches handle_folder_error, which shows the message and picks the prompt
// to go on at.

#include <functional>
#include <optional>

#include "folderops/folder_state.h"
#include "platform/program_loop.h"
#include "platform/system.h"

namespace orvex::folderops {

class FolderProgram {
public:
    explicit FolderProgram(System& system) : sys(system) {}

    Wants wants() const;
    Result<void> step(std::optional<Key> key);
    void handle_error(DosError error);

    Console& console() { return sys.console; }
    void reached(RenamePoint point) const {
        if (at_rename_point) at_rename_point(point);
    }

    System& sys;
    FolderState state;
    // Called at each point of a rename; tests look at the files there as a kill would leave
    // them. Empty in the program.
    std::function<void(RenamePoint)> at_rename_point;
    // 1 when C2 or the folder index could not be opened at the start, which ends the program.
    int exit_status = 0;
};

// Runs folderops from its start until it ends; returns its exit status.
int run_folderops(System& system);

}  // namespace orvex::folderops
