/*
 * Describes the program to the command-line reader and then starts it on the host. The reader goes
 * first and can end the run by setting an exit status. Otherwise run_on_host gets two callables,
 * one that runs folderops on a System and one that checks the file system for a data directory,
 * and its result becomes the exit status of the process.
 */
#include <iostream>

#include "folderops/folder_program.h"
#include "folderstore/data_directory_check.h"
#include "platform/command_line.h"
#include "platform/host.h"

namespace {

// Initialises a member of the constexpr program below, so it has to come first and stay a constant
// expression.
constexpr orvex::Setting settings[] = {
    orvex::Setting::Drives, orvex::Setting::Printer, orvex::Setting::Paper, orvex::Setting::EscDelay};

constexpr orvex::ProgramText program{
    .name = "folderops",
    .purpose =
        "Renames or deletes a folder of an Orvex data directory: its data file NAME.F,\n"
        "its name in FOLDER1.IDX and, when the current folder is renamed, C2.\n"
        "The current folder cannot be deleted.",
    .start =
        "Start it in the data directory, the folder holding NC, C2, CT2, FOLDER1.IDX and\n"
        "the folders' NAME.F files: whatever its name, it is C:\\ORVEX to the program.\n"
        "It runs full-screen on a terminal of at least 80x25.",
    .settings = settings,
    .printing =
        "It prints nothing; ORVEX_PRINTER and ORVEX_PAPER are only checked (one that\n"
        "cannot be used ends it with status 2).",
};

}  // namespace

int main(int argc, char** argv) {
    const auto command_line = orvex::read_command_line(program, argc, argv, std::cout, std::cerr);
    // It is the presence of a status that counts, not its value: a status of 0 ends the program
    // here too.
    if (command_line.exit_status) return *command_line.exit_status;
    return orvex::run_on_host(
        [](orvex::System& s) { return orvex::folderops::run_folderops(s); },
        [](const orvex::DosFileSystem& files) { return orvex::folderstore::not_a_data_directory(files, "folderops"); });
}
