#include "platform/host.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/console/clock.h"
#include "platform/console/console.h"
#include "platform/console/console_device.h"
#include "platform/files/dos_filesystem.h"
#include "platform/commands/host_command_interpreter.h"
#include "platform/printer/paper.h"
#include "platform/printer/printer_setting.h"
#include "platform/files/recordfile.h"
#include "platform/terminal/terminal_device.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/text/terminal_text.h"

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
    // SIGINT stays out: typed, it is the child's key and goes to the child's group alone.
    int stop_signal() const override {
        const int signal = terminal_signals::termination_signal();
        return signal == SIGTERM || signal == SIGHUP ? signal : 0;
    }

private:
    Console& console_;
    TerminalDevice& device_;
};

// Every line here may carry a setting's or a path's own bytes: none of them may drive the
// terminal, as orvexdb's messages may not.
void say(const std::string& line) { std::fprintf(stderr, "%s\n", terminal_text(line).c_str()); }

volatile std::sig_atomic_t stop_signal = 0;
extern "C" void note_stop_signal(int signal) { stop_signal = signal; }

// The console of a program run without a terminal: frames go nowhere, no key ever comes, and
// a stop signal is the Esc key to a program that looks for one.
class NoTerminal final : public ConsoleDevice {
public:
    void present(Screen& screen) override { screen.clear_damage(); }
    std::optional<Key> next_key(KeyWait wait) override {
        // Waiting for a key would wait for ever: the input has ended.
        (void)wait;
        if (stop_signal) return Key::character(keycode::Esc);
        return std::nullopt;
    }
    // A report looks here as well as for Esc, so that a job it cuts short is named so.
    bool stop_requested() const override { return stop_signal != 0; }
    void beep() override {}
    void tone(int, double) override {}
    void pause(std::chrono::milliseconds) override {}
};

// Nothing run without a terminal starts other programs.
class NoCommandInterpreter final : public CommandInterpreter {
public:
    Result<void> run(std::string_view) override { return fail(DosError::DeviceUnavailable); }
};

// What both ways of running need before the program starts: the drive table, the start
// check and the printer. Nothing when the program must not start; `status` says why.
struct HostParts {
    std::filesystem::path start;
    std::optional<DosFileSystem> files;
    std::optional<HostPrinter> printer;
};

std::optional<HostParts> prepare_host(const StartCheck& start_check, Clock& clock, int& status, bool (*stop_check)()) {
    HostParts parts;
    std::error_code ec;
    parts.start = std::filesystem::current_path(ec);
    if (ec) {
        say("orvex: the current directory cannot be read");
        status = 2;
        return std::nullopt;
    }
    const char* drives_setting = std::getenv("ORVEX_DRIVES");
    auto files = DosFileSystem::from_setting(parts.start, drives_setting);
    if (!files) {
        say(std::string("orvex: ORVEX_DRIVES=\"") + (drives_setting ? drives_setting : "") + "\" cannot be used (" +
            std::string(describe(files.error())) +
            "); the form is C=/path;D=/other/path, and a mount must hold the current directory");
        status = 2;
        return std::nullopt;
    }
    if (start_check) {
        if (auto refusal = start_check(*files)) {
            say(*refusal);
            status = 1;
            return std::nullopt;
        }
    }
    auto paper = choose_paper(paper_settings_from_environment());
    if (!paper) {
        say("orvex: " + paper.error());
        status = 2;
        return std::nullopt;
    }
    // A printer or spooler still busy when SIGTERM, SIGHUP or SIGINT comes is given up at once.
    auto printer = printer_from_setting(std::getenv("ORVEX_PRINTER"), parts.start, clock, *paper, stop_check);
    if (!printer) {
        say("orvex: " + printer.error());
        status = 2;
        return std::nullopt;
    }
    parts.files.emplace(std::move(*files));
    parts.printer.emplace(std::move(*printer));
    return parts;
}

void say_if_job_lost(const Result<void>& job, const HostParts& parts) {
    if (job) return;
    auto kept = parts.printer->lpt1->kept_job();
    say("orvex: the last printer job could not be delivered (" + std::string(describe(job.error())) + ")" +
        (kept.empty() ? std::string() : "; it is kept as " + kept[0].string()));
}

bool stop_signal_arrived() { return stop_signal != 0; }

// How a program run ended: its status, or none when it threw. Nothing in the programs throws
// on purpose; what does (memory exhausted) must still leave the files closed and the job
// written, and then the terminal usable.
struct ProgramEnd {
    std::optional<int> status;
    Result<void> job;
};

ProgramEnd run_guarded(const std::function<int(System&)>& program, System& system, RecordFiles& records,
                       HostParts& parts) {
    ProgramEnd end;
    try {
        end.status = program(system);
    } catch (...) { end.status.reset(); }
    records.close_all();
    end.job = parts.printer->lpt1->end_job();
    return end;
}

int internal_error() {
    say("orvex: the program stopped on an internal error");
    return 70;
}

}  // namespace

int run_on_host(const std::function<int(System&)>& program, const StartCheck& start_check) {
    LocalClock clock;
    int status = 0;
    auto parts = prepare_host(start_check, clock, status, &terminal_signals::termination_requested);
    if (!parts) return status;
    auto terminal = TerminalDevice::open();
    if (!terminal) {
        say(terminal.error() == DosError::DeviceUnavailable
                ? "orvex: this program needs a terminal, and this process has none (/dev/tty)"
                : "orvex: the terminal could not be set up");
        return 1;
    }

    Console console(**terminal, clock);
    RecordFiles records(*parts->files);
    TerminalHandoverOnDevice handover(console, **terminal);
    HostCommandInterpreter commands(*parts->files, console, handover);
    System system{console, *parts->files, records, *parts->printer->lpt1, commands};

    ProgramEnd end = run_guarded(program, system, records, *parts);
    console.flush();
    terminal->reset();  // the terminal's modes come back before anything is said on it

    say_if_job_lost(end.job, *parts);
    if (!end.status) return internal_error();
    // Ended by SIGTERM, SIGHUP or SIGINT: a script that sent it learns so, as from a shell.
    if (int signal = terminal_signals::termination_signal()) return 128 + signal;
    return *end.status;
}

int run_without_terminal(const std::function<int(System&)>& program, const StartCheck& start_check) {
    LocalClock clock;
    int status = 0;
    auto parts = prepare_host(start_check, clock, status, &stop_signal_arrived);
    if (!parts) return status;

    constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction action {
    }, before[3];
    action.sa_handler = note_stop_signal;
    sigemptyset(&action.sa_mask);
    stop_signal = 0;
    for (int i = 0; i < 3; ++i) sigaction(stop_signals[i], &action, &before[i]);

    NoTerminal device;
    Console console(device, clock);
    RecordFiles records(*parts->files);
    NoCommandInterpreter commands;
    System system{console, *parts->files, records, *parts->printer->lpt1, commands};

    ProgramEnd end = run_guarded(program, system, records, *parts);
    say_if_job_lost(end.job, *parts);
    for (int i = 0; i < 3; ++i) sigaction(stop_signals[i], &before[i], nullptr);
    if (!end.status) return internal_error();
    if (stop_signal) {
        say("orvex: stopped by signal " + std::to_string(static_cast<int>(stop_signal)) +
            "; what was printed before it is kept as a job");
        return 128 + stop_signal;
    }
    return *end.status;
}

int start_on_host(const ProgramText& text, int argc, const char* const* argv,
                  const std::function<int(System&)>& program, const StartCheck& start_check) {
    const auto command_line = read_command_line(text, argc, argv, std::cout, std::cerr);
    if (command_line.exit_status) return *command_line.exit_status;
    return run_on_host(program, start_check);
}

}  // namespace orvex
