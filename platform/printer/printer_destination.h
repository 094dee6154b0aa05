#pragma once
// Where the bytes of a printer job go: a new file per job, one file appended to, a printer
// device, or the host's print spooler. The printer calls these in job order; a destination
// reports a failure as the printer error the program sees (24, 25, 27, 68).

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace orvex {

struct LabelSheetJob;  // label_sheet_renderer.h

class PrinterDestination {
public:
    virtual ~PrinterDestination() = default;
    // A job begins with its first byte. 68 when the destination cannot be reached.
    virtual Result<void> begin_job() = 0;
    // Bytes of the open job as the program prints them. A destination that can fail while
    // the job runs (a device, a disk) fails here, at the print call that met the fault.
    virtual Result<void> write(std::string_view bytes) = 0;
    // The job is complete: handed on, flushed or closed.
    virtual Result<void> end_job() = 0;
    // Said before end_job when the job ends short of what the program meant to print, or of
    // what was sent this way (a print call of it failed): a destination that keeps jobs as
    // files names them so (-PARTIAL).
    virtual void cut_short() {}
    // Said before end_job to the destination that keeps what another one did not take: its
    // files are named so (-UNDELIVERED) rather than as a job of its own.
    virtual void kept_for_failure() {}
    // The open job's name in a list of jobs (the spooler's queue): the report's heading.
    virtual void name_job(std::string_view heading) { (void)heading; }
    // The files that hold the last job, for a destination that keeps jobs as files.
    virtual std::vector<std::filesystem::path> kept_files() const { return {}; }
    // After end_job failed: the bytes of the job the destination holds but could not hand on
    // (a spooler that refused the job); empty for destinations that pass bytes on as they come.
    virtual std::string_view undelivered() const { return {}; }
    // Said before begin_job: the PDF a destination makes of the job is drawn on this sheet of
    // labels, or on continuous pages when there is none. The raw bytes are the same.
    virtual void draw_labels_on(std::shared_ptr<const LabelSheetJob> sheet) { (void)sheet; }
};

}  // namespace orvex
