/*
 * Hands the program's description, its run function and a check of the data directory to
 * start_on_host, whose result becomes the exit status of the process.
 */
#include "folderops/folder_program.h"
#include "folderstore/data_directory_check.h"
#include "platform/command_line.h"
#include "platform/host.h"

namespace {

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
    .settings = orvex::full_screen_settings,
    .printing = orvex::prints_nothing,
};

}  // namespace

int main(int argc, char** argv) {
    // The lambda fixes the program name, so the check can be called with nothing but the file
    // system.
    return orvex::start_on_host(
        program, argc, argv, orvex::folderops::run_folderops, [](const orvex::DosFileSystem& files) {
            return orvex::folderstore::start_refusal(files, "folderops");
        });
}
