/*
 * Sorts each command line into one answered on the spot and one counted as a program, whose child
 * runs before the configured result is returned.
 */
#include "tests/support/recording_command_interpreter.h"

#include "platform/console/console.h"
#include "platform/commands/dos_builtins.h"

namespace orvex::testing {

Result<void> RecordingCommandInterpreter::run(std::string_view command_line) {
    lines_.emplace_back(command_line);
    std::string_view text = command_text(command_line);
    if (text.empty() || run_builtin_command(text, files_, console_)) return {};
    programs_.emplace_back(text);
    if (child_) child_(text);
    return result_;
}

}  // namespace orvex::testing
