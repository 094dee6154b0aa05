#pragma once
// The command interpreter on the host. Drive and CD commands are carried out in this process
// and stay in force; any other line runs a host program, the first word naming it and the
// rest, split on blanks, its arguments, with no shell to read the line. The terminal is
// handed to the child and taken back afterwards, through a seam so tests need no terminal.

#include "platform/commands/command_interpreter.h"

namespace orvex {

class Console;
class DosFileSystem;

class TerminalHandover {
public:
    virtual ~TerminalHandover() = default;
    // Before the child: frame flushed, cooked modes, cursor shown.
    virtual void release() = 0;
    // After it: raw again, typeahead drained, the whole screen repainted.
    virtual void reclaim() = 0;
    // The signal that asks this program to end while the child runs, 0 while none has.
    virtual int stop_signal() const { return 0; }
};

class HostCommandInterpreter final : public CommandInterpreter {
public:
    HostCommandInterpreter(DosFileSystem& files, Console& console, TerminalHandover& terminal)
        : files_(files), console_(console), terminal_(terminal) {}

    // "Bad command or file name", "Invalid drive specification" and "Invalid directory" are
    // written at the cursor; they are the command's outcome, not a failure of the program.
    // 57 only when no process can be started at all.
    Result<void> run(std::string_view command_line) override;

private:
    DosFileSystem& files_;
    Console& console_;
    TerminalHandover& terminal_;
};

}  // namespace orvex
