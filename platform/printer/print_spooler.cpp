#include "platform/printer/print_spooler.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/commands/program_lookup.h"

extern char** environ;

namespace orvex {

Result<void> PrintSpooler::begin_job() {
    // Found now, so a missing spooler is reported at the first print call, not at job end.
    if (find_on_path(program_).empty()) return fail(DosError::DeviceUnavailable);
    TRY(spool_.begin_job());
    open_ = true;
    cut_short_ = false;
    return {};
}

Result<void> PrintSpooler::write(std::string_view bytes) {
    if (!open_) return fail(DosError::DeviceUnavailable);
    return spool_.write(bytes);
}

void PrintSpooler::cut_short() {
    cut_short_ = true;
    spool_.cut_short();
}

Result<void> PrintSpooler::end_job() {
    if (!open_) return {};
    open_ = false;
    Result<void> spooled = spool_.end_job();
    // A job cut short is kept as it is, not printed: the program has already been told.
    if (cut_short_) return {};
    if (!spooled) return spooled;
    std::string program = find_on_path(program_);
    if (program.empty()) return fail(DosError::DeviceUnavailable);
    auto handed = hand_over(program, input_ == SpoolerInput::Pdf ? spool_.pdf_file() : spool_.job_file());
    if (handed) spool_.discard();
    return handed;
}

Result<void> PrintSpooler::hand_over(const std::string& program, const std::filesystem::path& file) {
    int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail(DosError::DeviceUnavailable);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, 0);
    // The spooler's "request id is ..." must not land on the program's screen.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> args{program_};
    if (!queue_.empty()) args.insert(args.end(), {"-d", queue_});
    if (input_ == SpoolerInput::Raw) args.insert(args.end(), {"-o", "raw"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in);
    if (spawned != 0) return fail(DosError::DeviceUnavailable);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fail(DosError::DeviceUnavailable);
    return {};
}

}  // namespace orvex
