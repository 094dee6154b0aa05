#pragma once
// The host's print spooler as a printer destination: each job is spooled as it is made (its
// raw bytes and its PDF, in the spool directory) and at its end handed to the `lp` command
// (with "-d QUEUE" when a queue is named) on its standard input, with no shell in between:
// the PDF, or with SpoolerInput::Raw the raw bytes with "-o raw", for a dot-matrix printer on
// a raw queue. The spool files go once the spooler has taken the job; a job it did not take
// stays there, and what the spooler said on its error output is added to lp.log there. A
// spooler that is missing or refuses the job is 68 (device unavailable); one that does not
// end within the time-out is killed, and that is 24 (device timeout).

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/console/clock.h"
#include "platform/printer/printer_destination.h"
#include "platform/printer/printer_files.h"
#include "platform/printer/printer_write.h"

namespace orvex {

enum class SpoolerInput { Pdf, Raw };

class PrintSpooler final : public PrinterDestination {
public:
    // `program` is looked up on PATH unless it holds a "/"; tests point it at a stand-in.
    // A spooler that has not ended `timeout` after it was started gets the device time-out.
    PrintSpooler(std::filesystem::path spool_directory, Clock& clock, SpoolerInput input, std::string queue = {},
                 std::string program = "lp", Paper paper = Paper::Letter,
                 std::chrono::milliseconds timeout = printer_write_timeout)
        : spool_directory_(spool_directory),
          spool_(std::move(spool_directory), clock, {}, paper),
          input_(input),
          queue_(std::move(queue)),
          program_(std::move(program)),
          timeout_(timeout) {}

    // Asked while the spooler runs: true when the program has been told to end (a termination
    // signal), so that it stops waiting at once.
    void set_stop_check(std::function<bool()> stop) { stop_ = std::move(stop); }

    Result<void> begin_job() override;
    Result<void> write(std::string_view bytes) override;
    Result<void> end_job() override;
    void cut_short() override;

    // The spool files of the open or last job (gone once the spooler took it).
    const JobDirectory& spool() const { return spool_; }

private:
    Result<void> hand_over(const std::string& program, const std::filesystem::path& file);

    std::filesystem::path spool_directory_;
    JobDirectory spool_;
    SpoolerInput input_;
    std::string queue_, program_;
    std::chrono::milliseconds timeout_;
    std::function<bool()> stop_;
    bool open_ = false, cut_short_ = false;
};

}  // namespace orvex
