#include <array>
#include <iostream>
#include <optional>

#include "folderstore/data_directory_check.h"
#include "platform/command_line.h"
#include "platform/host.h"
#include "reportgen/kept/kept_design_commands.h"
#include "reportgen/report_program.h"

namespace {

using orvex::reportgen::DesignCommand;

struct DesignOption {
    orvex::ProgramOption option;
    DesignCommand command;
};

constexpr DesignOption design_options[] = {
    {{"--print-last", "", "print the current folder's last design, without a terminal"}, DesignCommand::PrintLast},
    {{"--print", "FILE", "print a kept design: a NAME from --list, or a design file"}, DesignCommand::Print},
    {{"--save-last", "NAME", "keep the current folder's last design under NAME"}, DesignCommand::SaveLast},
    {{"--list", "", "list the kept designs on standard output"}, DesignCommand::List},
};

constexpr auto options = [] {
    std::array<orvex::ProgramOption, std::size(design_options)> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = design_options[i].option;
    return out;
}();

constexpr orvex::ProgramText program{
    .name = "reportgen",
    .purpose =
        "Reports on the records of the current folder of an Orvex data directory, on the\n"
        "printer or the screen: a report designed on one screen (Regular or Condensed\n"
        "Print, Business or Mail Format), all records or those that meet up to 21\n"
        "criteria, as stored or sorted.",
    .start =
        "Start it in the data directory, the folder holding NC, C2, CT2, ALRM and the\n"
        "folders' NAME.F files: whatever its name, it is C:\\ORVEX to the program.\n"
        "It runs full-screen on a terminal of at least 80x25.",
    .settings = orvex::full_screen_settings,
    .printing =
        "Printed reports go to PRINTER/ in the data directory, two files a report\n"
        "(JOB-yyyymmdd-hhmmss-N.PRN, the printer's bytes, and .PDF, its pages), or\n"
        "where ORVEX_PRINTER says. Each design that reaches the choice of screen or\n"
        "printer is kept in REPORTS/ and can be printed again with the options below,\n"
        "from a script or cron.",
    .options = options,
};

// The one design command asked for, nothing when none was; a usage error for two.
std::optional<orvex::reportgen::DesignRequest> design_request(const orvex::CommandLine& line, int& status) {
    std::optional<orvex::reportgen::DesignRequest> request;
    for (const auto& [name, value] : line.given) {
        for (const DesignOption& d : design_options) {
            if (name != d.option.name) continue;
            if (request) {
                std::cerr << orvex::usage_error(program.name,
                                                "give one of --print-last, --print, --save-last and --list",
                                                orvex::usage_line(program))
                          << "\n";
                status = 2;
                return std::nullopt;
            }
            request = orvex::reportgen::DesignRequest{d.command, value};
        }
    }
    return request;
}

}  // namespace

int main(int argc, char** argv) {
    const auto command_line = orvex::read_command_line(program, argc, argv, std::cout, std::cerr);
    if (command_line.exit_status) return *command_line.exit_status;
    auto start_check = [](const orvex::DosFileSystem& files) {
        return orvex::folderstore::start_refusal(files, "reportgen");
    };
    int status = 0;
    auto request = design_request(command_line, status);
    if (status) return status;
    if (request)
        return orvex::run_without_terminal(
            [&](orvex::System& s) { return orvex::reportgen::run_design_command(s, *request, std::cout, std::cerr); },
            start_check);
    return orvex::run_on_host([](orvex::System& s) { return orvex::reportgen::run_reportgen(s); }, start_check);
}
