#pragma once
// The command interpreter for tests: drive and CD commands take effect on the rig's drives as
// they would for real (messages included); every other line is recorded instead of run and
// answers with the configured result. `on_run` lets a test act as the child program.

#include <functional>
#include <string>
#include <vector>

#include "platform/commands/command_interpreter.h"

namespace orvex {
class Console;
class DosFileSystem;
}  // namespace orvex

namespace orvex::testing {

class RecordingCommandInterpreter final : public CommandInterpreter {
public:
    RecordingCommandInterpreter(DosFileSystem& files, Console& console) : files_(files), console_(console) {}

    Result<void> run(std::string_view command_line) override;

    // Every line given to run, drive and CD commands included, in order.
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines that would have started a host program.
    const std::vector<std::string>& programs() const { return programs_; }
    void set_result(Result<void> result) { result_ = result; }
    // Forgets the lines recorded so far (long runs keep the rig's own memory flat).
    void forget_lines() {
        lines_.clear();
        programs_.clear();
    }
    void on_run(std::function<void(std::string_view)> child) { child_ = std::move(child); }

private:
    DosFileSystem& files_;
    Console& console_;
    std::vector<std::string> lines_, programs_;
    Result<void> result_;
    std::function<void(std::string_view)> child_;
};

}  // namespace orvex::testing
