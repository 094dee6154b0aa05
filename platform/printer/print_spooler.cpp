#include "platform/printer/print_spooler.h"

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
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
    TRY(spooled);
    std::string program = find_on_path(program_);
    if (program.empty()) return fail(DosError::DeviceUnavailable);
    auto handed = hand_over(program, input_ == SpoolerInput::Pdf ? spool_.pdf_file() : spool_.job_file());
    if (handed) spool_.discard();
    return handed;
}

Result<void> PrintSpooler::hand_over(const std::string& program, const std::filesystem::path& file) {
    int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail(DosError::DeviceUnavailable);
    // The spooler's own words on a failure are kept for the user; its "request id is ..."
    // must not land on the program's screen.
    std::filesystem::path log = spool_directory_ / "lp.log";
    int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    struct stat log_stat {};
    off_t log_size = err >= 0 && ::fstat(err, &log_stat) == 0 ? log_stat.st_size : 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (err >= 0)
        posix_spawn_file_actions_adddup2(&actions, err, 2);
    else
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
    auto finish_log = [&](bool ok) {
        if (err < 0) return;
        // A spooler that took the job without a word leaves no log behind.
        if (ok && ::fstat(err, &log_stat) == 0 && log_stat.st_size == 0 && log_size == 0) ::unlink(log.c_str());
        ::close(err);
    };
    if (spawned != 0) {
        finish_log(false);
        return fail(DosError::DeviceUnavailable);
    }
    // Waited for in short steps: a spooler that never ends must not hold the program, and a
    // termination signal is seen at once.
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + timeout_;
    bool ended = false;
    while (!ended) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            ended = true;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline || (stop_ && stop_())) break;
        ::usleep(5000);
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        finish_log(false);
        return fail(DosError::DeviceTimeout);  // the job stays spooled
    }
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    finish_log(ok);
    if (!ok) return fail(DosError::DeviceUnavailable);
    return {};
}

}  // namespace orvex
