#include <iostream>

#include "folderstore/data_directory_check.h"
#include "platform/command_line.h"
#include "platform/host.h"
#include "reportgen/report_program.h"

namespace {

constexpr orvex::Setting settings[] = {orvex::Setting::Drives, orvex::Setting::Printer, orvex::Setting::EscDelay};

constexpr orvex::ProgramText program{
    .name = "reportgen",
    .purpose = "Prints the records of the current folder of an Orvex data directory: a report\n"
               "designed on one screen (Regular or Condensed Print, Business or Mail Format),\n"
               "all records or those that meet up to 21 criteria, as stored or sorted.",
    .start = "Start it in the data directory, the folder holding NC, C2, CT2, ALRM and the\n"
             "folders' NAME.F files: whatever its name, it is C:\\ORVEX to the program.\n"
             "It runs full-screen on a terminal of at least 80x25.",
    .settings = settings,
    .printing = "Printed reports go, one file per report, to PRINTER/JOB-yyyymmdd-hhmmss-N.PRN\n"
                "in the data directory, or where ORVEX_PRINTER says.",
};

}  // namespace

int main(int argc, char** argv) {
    const auto command_line = orvex::read_command_line(program, argc, argv, std::cout, std::cerr);
    if (command_line.exit_status) return *command_line.exit_status;
    return orvex::run_on_host(
        [](orvex::System& s) { return orvex::reportgen::run_reportgen(s); },
        [](const orvex::DosFileSystem& files) { return orvex::folderstore::not_a_data_directory(files, "reportgen"); });
}
