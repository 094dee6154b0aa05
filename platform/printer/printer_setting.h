#pragma once
// The printer a program starts with, from ORVEX_PRINTER:
//   dir:PATH        each job as JOB-yyyymmdd-hhmmss-N.PRN (its raw bytes) and .PDF (its pages)
//                   in PATH; the default is dir:PRINTER
//   pdf:PATH        each job as its PDF only
//   file:PATH       every job's raw bytes appended to one file
//   dev:PATH        the raw bytes to a printer device
//   lp, lp:QUEUE    each job's PDF to the host's print spooler (the default queue, or QUEUE)
//   lp-raw, lp-raw:QUEUE   each job's raw bytes to the spooler ("-o raw"), for a dot-matrix
//                   printer on a raw queue
// Relative paths are taken from the start directory. The pages are drawn on `paper` (paper.h
// says which), and the spooler asks for it. Jobs that a file, device or spooler
// destination did not take whole are kept in the start directory's PRINTER folder, raw and
// as PDF, so none is lost; the spoolers' jobs are spooled there as they are made. Jobs a dir:
// or pdf: directory cannot take are kept in the user's state directory.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/console/clock.h"
#include "platform/printer/lpt1.h"
#include "platform/printer/paper.h"
#include "platform/result.h"

namespace orvex {

struct HostPrinter {
    std::unique_ptr<PrinterDestination> destination;
    std::unique_ptr<PrinterDestination> rescue;  // may be null
    std::unique_ptr<Lpt1> lpt1;                  // over the two above
    std::filesystem::path rescue_directory;      // where the rescue keeps jobs ("" for none)
};

// Where jobs are kept that a dir: or pdf: directory could not take: $XDG_STATE_HOME/orvex/PRINTER,
// else ~/.local/state/orvex/PRINTER ("" when neither is known).
std::filesystem::path user_state_printer_directory();

inline constexpr std::string_view default_printer_setting = "dir:PRINTER";

// A one-line message naming the problem when a setting is not one of the forms above. `stop`
// is asked while a device or spooler keeps the program waiting: true once the program has
// been told to end, which ends the wait at once.
Result<HostPrinter, std::string> printer_from_setting(const char* setting, const std::filesystem::path& start_directory,
                                                      Clock& clock, Paper paper = Paper::Letter,
                                                      std::function<bool()> stop = {});

}  // namespace orvex
