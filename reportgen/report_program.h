#pragma once
// reportgen as one key-driven state machine: `state.resume` says what the next step is; each
// handler draws, sets the next resume point and returns. Errors from the platform come back out
// of `step` and reach `handle_error` (the program's one error handler).

#include <memory>
#include <optional>
#include <string>

#include "platform/program_loop.h"
#include "platform/system.h"
#include "reportgen/report_state.h"

namespace orvex::reportgen {

struct ScreenRun;  // screen_report.cpp

class ReportProgram {
public:
    explicit ReportProgram(System& system) : sys(system) {}

    Wants wants() const;
    Result<void> step(std::optional<Key> key);
    void handle_error(DosError error);  // errors.cpp
    // "Cannot read ALRM (error 75)": the start-over message of an error with no message of
    // its own.
    std::string failure_message(DosError error) const;

    Console& console() { return sys.console; }

    System& sys;
    ReportState state;
    // 1 once the folder could not be loaded: the program then ends at the next key, and a
    // script that started it learns that nothing was done.
    int exit_status = 0;

    // The file whose read failed, for the message shown before a start over; empty when the
    // failure named none (the current folder's data file is meant then). Set by `noting`.
    std::string failed_file;
    // Set once ALRM could not be read: the memo alarm is advisory, so after its failure has
    // been shown once the picks go on without it for the rest of the run.
    bool alarm_unreadable = false;
    // The screen report in progress, between its pauses; none after a start over. Shared, so
    // that the files that only end it need not know its insides.
    std::shared_ptr<ScreenRun> screen_run;
    // The sheet of labels that Mail Format reports are drawn on in the PDF beside the printer's
    // bytes (ORVEX_LABELS, or the one kept with a design); none for continuous pages.
    std::shared_ptr<const LabelSheetJob> label_sheet;
};

// For TRY_MAP: passes an error up unchanged after noting which file failed.
inline auto noting(ReportProgram& p, std::string file) {
    return [&p, file = std::move(file)](DosError e) {
        p.failed_file = file;
        return e;
    };
}

// Runs reportgen from its start until it ends; returns its exit status.
int run_reportgen(System& system, std::shared_ptr<const LabelSheetJob> label_sheet = nullptr);

}  // namespace orvex::reportgen
