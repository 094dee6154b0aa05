#pragma once
// The host's print spooler as a printer destination: each job is spooled as it is made (its
// raw bytes and its PDF, in the spool directory) and at its end handed to the `lp` command
// (with "-d QUEUE" when a queue is named) on its standard input, with no shell in between:
// the PDF, or with SpoolerInput::Raw the raw bytes with "-o raw", for a dot-matrix printer on
// a raw queue. The spool files go once the spooler has taken the job; a job it did not take
// stays there. A spooler that is missing or refuses the job is 68 (device unavailable).

#include <filesystem>
#include <string>

#include "platform/console/clock.h"
#include "platform/printer/printer_destination.h"
#include "platform/printer/printer_files.h"

namespace orvex {

enum class SpoolerInput { Pdf, Raw };

class PrintSpooler final : public PrinterDestination {
public:
    // `program` is looked up on PATH unless it holds a "/"; tests point it at a stand-in.
    PrintSpooler(std::filesystem::path spool_directory, Clock& clock, SpoolerInput input,
                 std::string queue = {}, std::string program = "lp", Paper paper = Paper::Letter)
        : spool_(std::move(spool_directory), clock, {}, paper), input_(input), queue_(std::move(queue)),
          program_(std::move(program)) {}

    Result<void> begin_job() override;
    Result<void> write(std::string_view bytes) override;
    Result<void> end_job() override;
    void cut_short() override;

    // The spool files of the open or last job (gone once the spooler took it).
    const JobDirectory& spool() const { return spool_; }

private:
    Result<void> hand_over(const std::string& program, const std::filesystem::path& file);

    JobDirectory spool_;
    SpoolerInput input_;
    std::string queue_, program_;
    bool open_ = false, cut_short_ = false;
};

}  // namespace orvex
