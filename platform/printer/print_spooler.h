#pragma once
// The host's print spooler as a printer destination: each job is spooled as it is made (its
// raw bytes and its PDF, in the spool directory) and at its end handed to the `lp` command
// (spooler_command.h): the PDF with its title and paper, or with SpoolerInput::Raw the raw
// bytes with "-o raw". The spool files go once the spooler has taken the job; a job it did not
// take stays there, named JOB-...-UNDELIVERED, and what the spooler said on its error output
// is added to lp.log there. A spooler that is missing or refuses the job is 68 (device
// unavailable); one that does not end within the time-out is ended, and that is 24 (device
// timeout).

#include <filesystem>
#include <string>

#include "platform/console/clock.h"
#include "platform/printer/printer_destination.h"
#include "platform/printer/printer_files.h"
#include "platform/printer/printer_write.h"
#include "platform/printer/spooler_command.h"

namespace orvex {

class PrintSpooler final : public PrinterDestination {
public:
    // `program` is looked up on PATH unless it holds a "/"; tests point it at a stand-in. The
    // wait bounds the spooler's run and ends it when the program is told to end.
    PrintSpooler(std::filesystem::path spool_directory, Clock& clock, SpoolerInput input, std::string queue = {},
                 std::string program = "lp", Paper paper = Paper::Letter, PrinterWait wait = {})
        : spool_directory_(spool_directory),
          spool_(std::move(spool_directory), clock, {}, paper),
          input_(input),
          paper_(paper),
          queue_(std::move(queue)),
          program_(std::move(program)),
          wait_(std::move(wait)) {}

    Result<void> begin_job() override;
    Result<void> write(std::string_view bytes) override;
    Result<void> end_job() override;
    void cut_short() override;
    void name_job(std::string_view heading) override { heading_ = heading; }
    void draw_labels_on(std::shared_ptr<const LabelSheetJob> sheet) override {
        label_sheet_ = sheet;
        spool_.draw_labels_on(std::move(sheet));
    }
    std::vector<std::filesystem::path> kept_files() const override { return spool_.kept_files(); }

    // The spool files of the open or last job (gone once the spooler took it).
    const JobDirectory& spool() const { return spool_; }

private:
    std::filesystem::path spool_directory_;
    JobDirectory spool_;
    SpoolerInput input_;
    Paper paper_;
    std::string queue_, program_, heading_;
    PrinterWait wait_;
    std::shared_ptr<const LabelSheetJob> label_sheet_;  // the open job's, whose paper is asked for
    bool open_ = false, cut_short_ = false;
};

}  // namespace orvex
