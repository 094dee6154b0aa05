#include "platform/commands/host_command_interpreter.h"

#include <string>
#include <vector>

#include "platform/commands/child_process.h"
#include "platform/commands/command_words.h"
#include "platform/console/console.h"
#include "platform/commands/dos_builtins.h"
#include "platform/files/dos_filesystem.h"
#include "platform/files/dos_path.h"
#include "platform/commands/program_lookup.h"

namespace orvex {

Result<void> HostCommandInterpreter::run(std::string_view command_line) {
    std::string_view line = command_text(command_line);
    if (line.empty()) return {};
    if (run_builtin_command(line, files_, console_)) return {};

    std::vector<std::string> words = split_command_words(line);
    auto program = find_program(words.front(), files_);
    if (!program) {
        console_.write_line(bad_command_message);
        return {};
    }
    // COMMAND starts the user's shell for the user to type in; its DOS switches ("/C ...")
    // would only be handed to a host shell to parse, so they are left out.
    if (std::string word = upper_ascii(words.front()); word == "COMMAND" || word == "COMMAND.COM") words.resize(1);
    words.front() = program->filename().string();

    terminal_.release();
    auto ended = run_child(
        *program, words, files_.current_host_directory(), [this] { return terminal_.stop_signal(); });
    terminal_.reclaim();
    if (!ended && ended.error() == DosError::FileNotFound) {
        console_.write_line(bad_command_message);  // e.g. a DOS program file the host cannot run
        return {};
    }
    TRY(std::move(ended));
    return {};
}

}  // namespace orvex
