/*
 * Describes the program to the host layer and hands over run_extras as its body, together with a
 * check of the data directory.
 */
#include "extras/extras_program.h"
#include "folderstore/data_directory_check.h"
#include "platform/command_line.h"
#include "platform/host.h"

namespace {

// The designated initialisers have to stay in the order in which ProgramText declares its members,
// or this does not compile.
constexpr orvex::ProgramText program{
    .name = "extras",
    .purpose =
        "The program switcher of an Orvex data directory: two lists of up to 10 other\n"
        "programs (the easy one for programs copied into ORVEX2, the advanced one for\n"
        "programs on any drive and in any directory), each started by its number.",
    .start =
        "Start it in the data directory, the folder holding NC, C2, CT2 and the\n"
        "folders' NAME.F files: whatever its name, it is C:\\ORVEX to the program.\n"
        "The easy switcher's programs and lists are in its subdirectory ORVEX2.\n"
        "It runs full-screen on a terminal of at least 80x25.",
    .settings = orvex::full_screen_settings,
    .printing = orvex::prints_nothing,
};

}  // namespace

int main(int argc, char** argv) {
    // Captures nothing; it only binds the program's name to the check, which needs the file system
    // start_on_host passes in.
    return orvex::start_on_host(program, argc, argv, orvex::extras::run_extras, [](const orvex::DosFileSystem& files) {
        return orvex::folderstore::start_refusal(files, "extras");
    });
}
