/*
 * Picks the printer destination from the setting's prefix and builds the objects a job passes
 * through. Each branch sets the destination and, for job directories, replaces the rescue
 * directory; the common end then makes the rescue and puts the Lpt1 over both. A text that matches
 * no branch returns the error message before any of that is built.
 */
#include "platform/printer/printer_setting.h"

#include <cstdlib>

#include "platform/printer/print_spooler.h"
#include "platform/printer/printer_files.h"

namespace orvex {

namespace fs = std::filesystem;

// A variable that is unset, empty or a relative path is passed over. The empty result makes
// printer_from_setting go without a rescue.
fs::path user_state_printer_directory() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') return fs::path(state) / "orvex" / "PRINTER";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return fs::path(home) / ".local" / "state" / "orvex" / "PRINTER";
    return {};
}

// The job directories keep a reference to `clock`, so it must outlive the returned printer.
Result<HostPrinter, std::string> printer_from_setting(const char* setting, const fs::path& start_directory,
                                                      Clock& clock, Paper paper, std::function<bool()> stop) {
    // Null and empty both mean the default.
    std::string_view text = setting && *setting ? std::string_view(setting) : default_printer_setting;
    auto bad = [&] {
        return fail("ORVEX_PRINTER=\"" + std::string(text) +
                    "\" is not dir:PATH, pdf:PATH, file:PATH, dev:PATH, lp, lp:QUEUE, lp-raw or "
                    "lp-raw:QUEUE");
    };
    const PrinterWait wait(printer_write_timeout, std::move(stop));
    auto path_after = [&](std::string_view prefix) {
        fs::path p(std::string(text.substr(prefix.size())));
        // With a start directory of /work, "dir:out" gives /work/out, while "dir:/out" stays /out.
        return p.is_relative() ? start_directory / p : p;
    };
    // Shared by the spooler's own job files and the default rescue.
    const fs::path kept = start_directory / "PRINTER";
    auto spooler = [&](SpoolerInput input, std::string queue) {
        return std::make_unique<PrintSpooler>(kept, clock, input, std::move(queue), "lp", paper, wait);
    };

    HostPrinter printer;
    fs::path rescue_directory = kept;  // none where it is left empty
    // The size check sends a bare "dir:" on to the error; without it the path would be the start
    // directory itself.
    if (text.starts_with("dir:") && text.size() > 4) {
        printer.destination = std::make_unique<JobDirectory>(path_after("dir:"), clock, JobFormats{}, paper);
        // Its job files are the record; where the directory cannot be written, the user's own.
        rescue_directory = user_state_printer_directory();
    } else if (text.starts_with("pdf:") && text.size() > 4) {
        printer.destination = std::make_unique<JobDirectory>(
            path_after("pdf:"), clock, JobFormats{.raw = false, .pdf = true}, paper);
        rescue_directory = user_state_printer_directory();
    } else if (text.starts_with("file:") && text.size() > 5) {
        printer.destination = std::make_unique<AppendFile>(path_after("file:"), wait);
    } else if (text.starts_with("dev:") && text.size() > 4) {
        printer.destination = std::make_unique<PrinterDevice>(path_after("dev:"), wait);
    } else if (text == "lp") {
        printer.destination = spooler(SpoolerInput::Pdf, {});
    } else if (text.starts_with("lp:") && text.size() > 3) {
        printer.destination = spooler(SpoolerInput::Pdf, std::string(text.substr(3)));
    } else if (text == "lp-raw") {
        printer.destination = spooler(SpoolerInput::Raw, {});
    } else if (text.starts_with("lp-raw:") && text.size() > 7) {
        printer.destination = spooler(SpoolerInput::Raw, std::string(text.substr(7)));
    } else {
        return bad();
    }
    // The rescue keeps both formats, even where the setting was pdf:.
    if (!rescue_directory.empty())
        printer.rescue = std::make_unique<JobDirectory>(rescue_directory, clock, JobFormats{}, paper);
    printer.rescue_directory = rescue_directory;
    // Lpt1 is given the objects, not their owners. They are on the heap, so moving the HostPrinter
    // leaves them in place, and lpt1, declared after them, is destroyed first.
    printer.lpt1 = std::make_unique<Lpt1>(*printer.destination, printer.rescue.get());
    return printer;
}

}  // namespace orvex
