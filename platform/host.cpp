#include "platform/host.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/console/clock.h"
#include "platform/console/console.h"
#include "platform/files/dos_filesystem.h"
#include "platform/commands/host_command_interpreter.h"
#include "platform/printer/print_spooler.h"
#include "platform/printer/printer_setting.h"
#include "platform/files/recordfile.h"
#include "platform/terminal/terminal_device.h"
#include "platform/terminal/terminal_signals.h"

namespace orvex {

namespace {

class TerminalHandoverOnDevice final : public TerminalHandover {
public:
    TerminalHandoverOnDevice(Console& console, TerminalDevice& device) : console_(console), device_(device) {}
    void release() override {
        console_.flush();
        device_.release_for_child();
    }
    void reclaim() override {
        device_.reclaim_after_child(console_.screen());
        console_.flush();
    }

private:
    Console& console_;
    TerminalDevice& device_;
};

void say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

int run_on_host(const std::function<int(System&)>& program, const StartCheck& start_check) {
    std::error_code ec;
    std::filesystem::path start = std::filesystem::current_path(ec);
    if (ec) {
        say("orvex: the current directory cannot be read");
        return 2;
    }
    const char* drives_setting = std::getenv("ORVEX_DRIVES");
    auto files = DosFileSystem::from_setting(start, drives_setting);
    if (!files) {
        say(std::string("orvex: ORVEX_DRIVES=\"") + (drives_setting ? drives_setting : "") +
            "\" cannot be used (" + std::string(describe(files.error())) +
            "); the form is C=/path;D=/other/path, and a mount must hold the current directory");
        return 2;
    }
    if (start_check) {
        if (auto refusal = start_check(*files)) {
            say(*refusal);
            return 1;
        }
    }
    LocalClock clock;
    auto printer = printer_from_setting(std::getenv("ORVEX_PRINTER"), start, clock, std::getenv("ORVEX_PAPER"));
    if (!printer) {
        say("orvex: " + printer.error());
        return 2;
    }
    // A spooler still busy when SIGTERM, SIGHUP or SIGINT comes is given up at once.
    if (auto* spooler = dynamic_cast<PrintSpooler*>(printer->destination.get()))
        spooler->set_stop_check(&terminal_signals::termination_requested);
    auto terminal = TerminalDevice::open();
    if (!terminal) {
        say(terminal.error() == DosError::DeviceUnavailable
                ? "orvex: this program needs a terminal, and this process has none (/dev/tty)"
                : "orvex: the terminal could not be set up");
        return 1;
    }

    Console console(**terminal, clock);
    RecordFiles records(*files);
    TerminalHandoverOnDevice handover(console, **terminal);
    HostCommandInterpreter commands(*files, console, handover);
    System system{console, *files, records, *printer->lpt1, commands};

    bool crashed = false;
    int status = 0;
    try {
        status = program(system);
    } catch (...) {
        // Nothing in the programs throws on purpose; what does (memory exhausted) must still
        // leave the files closed, the job written and the terminal usable.
        crashed = true;
    }
    records.close_all();
    Result<void> job = printer->lpt1->end_job();
    console.flush();
    terminal->reset();  // the terminal's modes come back before anything is said on it

    if (!job)
        say("orvex: the last printer job could not be delivered (" + std::string(describe(job.error())) + ")" +
            (printer->rescue ? "; a copy is kept in " + printer->rescue_directory.string() : std::string()));
    if (crashed) {
        say("orvex: the program stopped on an internal error");
        return 70;
    }
    return status;
}

}  // namespace orvex
