#pragma once
// reportgen's commands without the dialogue, for scripts and cron: print the current folder's
// last design or a named one, keep the last design under a name, list the kept designs. They
// need no terminal; each says one line of progress on stderr, and a design that no longer
// fits (its folder's fields changed, its folder gone, its file damaged or of another
// version) is refused with one line before anything is printed. A report is printed by the
// same printed-report code as an interactive one, so the bytes are the same.

#include <iosfwd>
#include <string>

#include "platform/dos_error.h"
#include "platform/printer/label_sheet_setting.h"
#include "platform/system.h"

namespace orvex::reportgen {

enum class DesignCommand { PrintLast, Print, SaveLast, List };

struct DesignRequest {
    DesignCommand command = DesignCommand::PrintLast;
    std::string argument;  // --print FILE, --save-last NAME
    // The sheet of labels a Mail Format design is drawn on (--labels and its kin, else
    // ORVEX_LABELS and its kin); without a name, the one kept with the design, if any.
    LabelSheetRequest labels = {};
};

// The exit statuses (reportgen(1), EXIT STATUS). A printer error has the status of its own,
// as the interactive program shows each its own message.
namespace design_status {
inline constexpr int done = 0;
inline constexpr int refused = 1;             // no design, or one that does not fit
inline constexpr int usage = 2;               // a name that cannot be a design's
inline constexpr int device_unavailable = 3;  // "Device not available"
inline constexpr int device_fault = 4;        // "Please turn on printer"
inline constexpr int out_of_paper = 5;        // "Out of paper"
inline constexpr int device_timeout = 6;      // the printer did not answer in time
inline constexpr int resort_folder = 7;       // "Please resort the folder"
inline constexpr int other_error = 8;         // a record or field could not be read
}  // namespace design_status

// The status and the message of an error that ended a printed report.
struct PrintFailure {
    int status;
    std::string message;
};
PrintFailure print_failure(DosError error);

// Runs one command; `out` takes only the list of --list.
int run_design_command(System& system, const DesignRequest& request, std::ostream& out, std::ostream& err);

}  // namespace orvex::reportgen
