#pragma once
// One job handed to the host's print spooler: the `lp` command line (queue, title, paper) and
// the run of `lp` itself. It reads the job's file on its standard input, with no shell in
// between, in a process group of its own so that a spooler that does not end in time is ended
// whole, a wrapper script's children too.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/printer/paper.h"
#include "platform/printer/printer_write.h"

namespace orvex {

// The PDF of a job's pages, or its raw bytes ("-o raw") for a dot-matrix printer on a raw
// queue.
enum class SpoolerInput { Pdf, Raw };

struct SpoolerJob {
    std::string queue;  // "" for the spooler's default queue
    SpoolerInput input = SpoolerInput::Pdf;
    Paper paper = Paper::Letter;  // the sheet a PDF was drawn on, asked of the printer
    std::string title;            // the job's name in the queue
    std::string media = {};       // in the paper's place, a label sheet's ("Letter", "Custom.100.0x150.0mm")
};

// The arguments after the program's name: "-d QUEUE", "-t TITLE", then "-o media=A4" for a PDF
// (raw bytes were drawn on no sheet) or "-o raw".
std::vector<std::string> lp_arguments(const SpoolerJob& job);

// A job's title: its name (JOB-yyyymmdd-hhmmss-N) and the report's heading, the heading's code
// page 437 characters as UTF-8 and its control bytes as blanks, so that nothing in a heading
// can act on a queue listing or a terminal that shows it.
std::string spooler_title(std::string_view job_name, std::string_view heading);

// Runs the spooler `program` (a path) with `arguments` on `file`; what it says on its error
// output is appended to `log`, which goes again when a spooler that took the job said nothing
// into an empty log (with no `log`, it says it on our own error output). 68 when it cannot be started or refuses the job; 24 when it has not ended
// within the wait's time-out or the stop check ends the wait (its process group is killed).
Result<void> run_spooler(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& file, const std::filesystem::path& log, const PrinterWait& wait);

}  // namespace orvex
