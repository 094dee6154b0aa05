#pragma once
// The real host around a program: the drive table from the current directory and
// ORVEX_DRIVES, the printer from ORVEX_PRINTER, the terminal, the local clock and the command
// interpreter. At every end the program can reach (it returns, or the terminal reports a
// signal and the input ends) all files are closed, the printer job is written out and the
// terminal gets its modes back.

#include <functional>
#include <optional>
#include <string>

#include "platform/command_line.h"
#include "platform/files/dos_filesystem.h"
#include "platform/system.h"

namespace orvex {

// A program's own test of where it was started, made once the drives are known and before
// anything is opened, created or drawn: the one line to say when it must not start.
using StartCheck = std::function<std::optional<std::string>(const DosFileSystem&)>;

// Runs `program` on the host; it returns its exit status, which becomes the process's.
// Non-zero, with a one-line message on stderr, when it cannot start (the start check
// refuses: 1; no terminal: 1; a setting that cannot be used: 2).
int run_on_host(const std::function<int(System&)>& program, const StartCheck& start_check = {});

// A full-screen program from main: its command line answered (--help, --version, a usage
// error end it at once), then its run on the host.
int start_on_host(const ProgramText& text, int argc, const char* const* argv,
                  const std::function<int(System&)>& program, const StartCheck& start_check = {});

// The same host without a terminal, for work a script or cron asks for (a kept report design
// printed again): the drives, the printer and the local clock as above, a console that shows
// nothing and has no keys. SIGINT, SIGTERM and SIGHUP reach the program as Esc at its next
// look at the keyboard, so a report stops between two records and what it printed is kept as
// the printer keeps a job cut short; the status is then 128 + the signal's number.
int run_without_terminal(const std::function<int(System&)>& program, const StartCheck& start_check = {});

}  // namespace orvex
