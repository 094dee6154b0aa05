#include "platform/printer/print_spooler.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/commands/program_lookup.h"
#include "platform/printer/printer_write.h"

extern char** environ;

namespace orvex {

Result<void> PrintSpooler::begin_job() {
    // Found now, so a missing spooler is reported at the first print call, not at job end.
    if (find_on_path(program_).empty()) return fail(DosError::DeviceUnavailable);
    job_.clear();
    open_ = true;
    return {};
}

Result<void> PrintSpooler::write(std::string_view bytes) {
    if (!open_) return fail(DosError::DeviceUnavailable);
    job_.append(bytes);
    return {};
}

Result<void> PrintSpooler::end_job() {
    if (!open_) return {};
    open_ = false;
    std::string program = find_on_path(program_);
    if (program.empty()) return fail(DosError::DeviceUnavailable);  // kept for undelivered()

    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return fail(DosError::DeviceUnavailable);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    // The spooler's "request id is ..." must not land on the program's screen.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> args{program_};
    if (!queue_.empty()) args.insert(args.end(), {"-d", queue_});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    if (spawned != 0) {
        ::close(in[1]);
        return fail(DosError::DeviceUnavailable);
    }
    // Non-blocking, so a spooler that stops reading meets the printer time-out.
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    Result<void> written = write_printer_bytes(in[1], job_, printer_write_timeout);
    ::close(in[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The job stays in job_ for undelivered(). A spooler that stopped taking the job is a
    // time-out like any printer's; every other refusal is "device unavailable".
    if (!written && written.error() == DosError::DeviceTimeout) return written;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !written) return fail(DosError::DeviceUnavailable);
    job_.clear();
    return {};
}

}  // namespace orvex
