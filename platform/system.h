#pragma once
// Everything a program needs from the platform, chosen once at start-up (the real host or the
// headless test rig) and passed down by reference.

#include "platform/commands/command_interpreter.h"
#include "platform/console/console.h"
#include "platform/files/dos_filesystem.h"
#include "platform/printer/printer.h"
#include "platform/files/recordfile.h"

namespace orvex {

struct System {
    Console& console;
    DosFileSystem& files;
    RecordFiles& records;
    Printer& printer;
    CommandInterpreter& commands;

    // Close all: every record file closed and the printer job written out.
    void close_all() {
        records.close_all();
        (void)printer.end_job();
    }
};

}  // namespace orvex
