#pragma once
// The printer a program starts with, from ORVEX_PRINTER: "dir:PATH" (default "dir:PRINTER"),
// "file:PATH", "dev:PATH", "lp" or "lp:QUEUE"; relative paths are taken from the start
// directory. Jobs that a file, device or spooler destination did not take whole are kept in
// the start directory's PRINTER folder, so none is lost.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/console/clock.h"
#include "platform/printer/lpt1.h"
#include "platform/result.h"

namespace orvex {

struct HostPrinter {
    std::unique_ptr<PrinterDestination> destination;
    std::unique_ptr<PrinterDestination> rescue;  // may be null
    std::unique_ptr<Lpt1> lpt1;                  // over the two above
};

inline constexpr std::string_view default_printer_setting = "dir:PRINTER";

// A one-line message naming the problem when the setting is not one of the forms above.
Result<HostPrinter, std::string> printer_from_setting(const char* setting,
                                                             const std::filesystem::path& start_directory,
                                                             Clock& clock);

}  // namespace orvex
