/*
 * Reads the command line, then takes one of two routes. A design command runs once without a
 * terminal and reports on standard output and standard error; with none given, the program runs
 * full-screen on the host. Both routes pass the same start check. Label sheet settings come from
 * the environment in both, and a design command can override them with its options.
 */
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

// Ties an option's name and help text to its command, so design_request can turn a parsed name
// into a DesignCommand without a second list.
struct DesignOption {
    orvex::ProgramOption option;
    DesignCommand command;
};

// A new row here reaches the program's options and the matching loop by itself. The error text for
// two commands lists the names by hand and has to be extended with it.
constexpr DesignOption design_options[] = {
    {{"--print-last", "", "print the current folder's last design, without a terminal"}, DesignCommand::PrintLast},
    {{"--print", "FILE", "print a kept design: a NAME from --list, or a design file"}, DesignCommand::Print},
    {{"--save-last", "NAME", "keep the current folder's last design under NAME"}, DesignCommand::SaveLast},
    {{"--list", "", "list the kept designs on standard output"}, DesignCommand::List},
};

// With --print-last and --print: the sheet of labels a Mail Format design is drawn on.
constexpr orvex::ProgramOption label_options[] = {
    {"--labels", "NAME", "with --print-last or --print: labels onto sheets of NAME"},
    {"--labels-start", "N", "the cell of the first sheet the first label goes into"},
    {"--labels-outline", "", "draw every cell's outline, for a test print"},
};

// Joined at compile time because `program` is constexpr. The size is the sum of both tables, 4 + 3
// = 7 entries, so a row added to either needs no change here.
constexpr auto options = [] {
    std::array<orvex::ProgramOption, std::size(design_options) + std::size(label_options)> out{};
    size_t i = 0;
    for (const DesignOption& d : design_options) out[i++] = d.option;
    for (const orvex::ProgramOption& o : label_options) out[i++] = o;
    return out;
}();

constexpr orvex::Setting report_settings[] = {orvex::Setting::Drives,
                                              orvex::Setting::Printer,
                                              orvex::Setting::Paper,
                                              orvex::Setting::Labels,
                                              orvex::Setting::EscDelay};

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
    .settings = report_settings,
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
    // Stays empty until an option matches, and so also serves as the mark that a command was
    // already seen.
    std::optional<orvex::reportgen::DesignRequest> request;
    for (const auto& [name, value] : line.given) {
        for (const DesignOption& d : design_options) {
            if (name != d.option.name) continue;
            // Tested before the assignment below, so --list together with --print is refused
            // whichever comes first.
            if (request) {
                std::cerr << orvex::usage_error(program.name,
                                                "give one of --print-last, --print, --save-last and --list",
                                                orvex::usage_line(program))
                          << "\n";
                // An empty result also stands for "no design command", so only a nonzero status
                // tells the caller that an error was printed.
                status = 2;
                return std::nullopt;
            }
            request = orvex::reportgen::DesignRequest{d.command, value};
        }
    }
    bool labels_asked = false;
    for (const orvex::ProgramOption& o : label_options) labels_asked = labels_asked || line.has(o.name);
    // The test of request comes first because an empty optional must not be dereferenced. Label
    // options without any design command leave this false and are refused below.
    bool prints = request && (request->command == DesignCommand::PrintLast || request->command == DesignCommand::Print);
    if (labels_asked && !prints) {
        std::cerr << orvex::usage_error(program.name,
                                        "--labels, --labels-start and --labels-outline go with --print-last or --print",
                                        orvex::usage_line(program))
                  << "\n";
        status = 2;
        return std::nullopt;
    }
    if (request) {
        // The environment is read first and each option given then replaces its own part. With
        // --labels alone, the start cell and the outline still come from the environment.
        request->labels = orvex::label_sheet_request_from_environment();
        if (auto name = line.value("--labels")) request->labels.name = *name;
        if (auto start = line.value("--labels-start")) request->labels.start = *start;
        if (line.has("--labels-outline")) request->labels.outline = "1";
    }
    return request;
}

}  // namespace

int main(int argc, char** argv) {
    const auto command_line = orvex::read_command_line(program, argc, argv, std::cout, std::cerr);
    // A set status ends the run before the design options are looked at.
    if (command_line.exit_status) return *command_line.exit_status;
    auto start_check = [](const orvex::DosFileSystem& files) {
        return orvex::folderstore::start_refusal(files, "reportgen");
    };
    int status = 0;
    auto request = design_request(command_line, status);
    // Has to come before the test of request: after a usage error request is empty too, and the
    // full-screen program would start.
    if (status) return status;
    if (request)
        return orvex::run_without_terminal(
            [&](orvex::System& s) { return orvex::reportgen::run_design_command(s, *request, std::cout, std::cerr); },
            start_check);
    // The sheet is found before the terminal is touched: a name that finds none is one line.
    auto sheet = orvex::label_sheet_job(orvex::label_sheet_request_from_environment());
    // Ends with status 1, where the usage errors of design_request give 2.
    if (!sheet) {
        std::cerr << "reportgen: " << sheet.error() << "\n";
        return 1;
    }
    // The sheet and the request are captured by reference; both live in main until the run
    // returns.
    return orvex::run_on_host([&](orvex::System& s) { return orvex::reportgen::run_reportgen(s, *sheet); },
                              start_check);
}
