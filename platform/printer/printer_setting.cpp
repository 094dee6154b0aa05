#include "platform/printer/printer_setting.h"

#include "platform/printer/print_spooler.h"
#include "platform/printer/printer_files.h"

namespace orvex {

namespace fs = std::filesystem;

Result<HostPrinter, std::string> printer_from_setting(const char* setting,
                                                             const fs::path& start_directory, Clock& clock) {
    std::string_view text = setting && *setting ? std::string_view(setting) : default_printer_setting;
    auto bad = [&] {
        return fail("ORVEX_PRINTER=\"" + std::string(text) +
                               "\" is not dir:PATH, file:PATH, dev:PATH, lp or lp:QUEUE");
    };
    auto path_after = [&](std::string_view prefix) {
        fs::path p(std::string(text.substr(prefix.size())));
        return p.is_relative() ? start_directory / p : p;
    };

    HostPrinter printer;
    bool rescue = true;
    if (text.starts_with("dir:") && text.size() > 4) {
        printer.destination = std::make_unique<JobDirectory>(path_after("dir:"), clock);
        rescue = false;  // its job files are the record already
    } else if (text.starts_with("file:") && text.size() > 5) {
        printer.destination = std::make_unique<AppendFile>(path_after("file:"));
    } else if (text.starts_with("dev:") && text.size() > 4) {
        printer.destination = std::make_unique<PrinterDevice>(path_after("dev:"));
    } else if (text == "lp") {
        printer.destination = std::make_unique<PrintSpooler>();
    } else if (text.starts_with("lp:") && text.size() > 3) {
        printer.destination = std::make_unique<PrintSpooler>(std::string(text.substr(3)));
    } else {
        return bad();
    }
    if (rescue) printer.rescue = std::make_unique<JobDirectory>(start_directory / "PRINTER", clock);
    printer.lpt1 = std::make_unique<Lpt1>(*printer.destination, printer.rescue.get());
    return printer;
}

}  // namespace orvex
