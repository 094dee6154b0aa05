#include "platform/printer/print_spooler.h"

#include "platform/commands/program_lookup.h"

namespace orvex {

Result<void> PrintSpooler::begin_job() {
    // Found now, so a missing spooler is reported at the first print call, not at job end.
    if (find_on_path(program_).empty()) return fail(DosError::DeviceUnavailable);
    TRY(spool_.begin_job());
    open_ = true;
    cut_short_ = false;
    return {};
}

Result<void> PrintSpooler::write(std::string_view bytes) {
    if (!open_) return fail(DosError::DeviceUnavailable);
    return spool_.write(bytes);
}

void PrintSpooler::cut_short() {
    cut_short_ = true;
    spool_.cut_short();
}

Result<void> PrintSpooler::end_job() {
    if (!open_) return {};
    open_ = false;
    const std::string heading = std::move(heading_);
    heading_.clear();
    Result<void> spooled = spool_.end_job();
    // A job cut short is kept as it is, not printed: the program has already been told.
    if (cut_short_) return {};
    TRY(spooled);
    const std::filesystem::path& file = input_ == SpoolerInput::Pdf ? spool_.pdf_file() : spool_.job_file();
    std::string program = find_on_path(program_);
    Result<void> handed = program.empty() ? fail(DosError::DeviceUnavailable) : Result<void>{};
    if (handed) {
        SpoolerJob job{queue_, input_, paper_, spooler_title(file.stem().string(), heading)};
        if (label_sheet_) job.media = label_sheet_media(label_sheet_->sheet);
        handed = run_spooler(program, lp_arguments(job), file, spool_directory_ / "lp.log", wait_);
    }
    if (handed)
        spool_.discard();
    else
        spool_.name_last_job_undelivered();
    return handed;
}

}  // namespace orvex
