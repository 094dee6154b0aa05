/*
 * Builds the argument list and title for a print job, then runs the spooler as a child process and
 * turns its outcome into a Result. The two text helpers touch no system state; run_spooler takes
 * ready arguments and does all the process work. It opens the job file and log first, describes
 * the child's descriptors and process group, spawns it, then polls until it exits, the deadline
 * passes or the stop check fires. Once the spawn has been tried, finish_log runs once on whichever
 * path returns.
 */
#include "platform/printer/spooler_command.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/text/cp437.h"

extern char** environ;

namespace orvex {

std::vector<std::string> lp_arguments(const SpoolerJob& job) {
    std::vector<std::string> args;
    if (!job.queue.empty()) args.insert(args.end(), {"-d", job.queue});
    if (!job.title.empty()) args.insert(args.end(), {"-t", job.title});
    // A media name given in the job wins over the paper's; a raw job passes on neither.
    if (job.input == SpoolerInput::Raw)
        args.insert(args.end(), {"-o", "raw"});
    else
        args.insert(args.end(),
                    {"-o", "media=" + (job.media.empty() ? std::string(media_name(job.paper)) : job.media)});
    return args;
}

std::string spooler_title(std::string_view job_name, std::string_view heading) {
    std::string text;
    for (char ch : heading) {
        // Where char is signed, bytes from 128 up would compare as negative and be blanked as
        // control bytes.
        auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127)
            text += ' ';
        else if (c < 128)
            text += ch;
        else
            append_utf8(text, cp437_to_unicode(c));
    }
    // Only the outer blanks go: "  SALES  1 " becomes "SALES  1" after the job name. A heading
    // that is empty or all blanks leaves the name alone.
    const size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return std::string(job_name);
    return std::string(job_name) + " " + text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
}

Result<void> run_spooler(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& file, const std::filesystem::path& log, const PrinterWait& wait) {
    int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail(DosError::DeviceUnavailable);
    // The spooler's own words on a failure are kept for the user; its "request id is ..."
    // must not land on the program's screen.
    const bool own_error_output = log.empty();
    // An err of -1 means either that no log was asked for or that it could not be opened.
    // own_error_output tells them apart: the child inherits our error output in the first case and
    // gets /dev/null in the second.
    int err = own_error_output ? -1 : ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    struct stat log_stat {};
    off_t log_size = err >= 0 && ::fstat(err, &log_stat) == 0 ? log_stat.st_size : 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (err >= 0)
        posix_spawn_file_actions_adddup2(&actions, err, 2);
    else if (!own_error_output)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);  // a group of its own, led by the spooler

    std::vector<std::string> args{std::filesystem::path(program).filename().string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change between here and the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawn returns its error number directly, and it takes the program as a path without
    // searching PATH.
    int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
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
    const auto deadline = std::chrono::steady_clock::now() + wait.timeout;
    bool ended = false;
    for (;;) {
        // WNOHANG gives 0 while the child runs. Polling before the deadline check means a child
        // that has already ended is noticed even with a time-out of zero.
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            ended = true;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline || wait.stopped()) break;
        ::usleep(5000);
    }
    if (!ended) {
        ::kill(-pid, SIGKILL);  // the whole group: what the spooler started goes with it
        // Collects the killed child so that it does not stay behind as a zombie; a signal during
        // the wait just repeats it.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        finish_log(false);
        return fail(DosError::DeviceTimeout);
    }
    // A spooler ended by a signal counts as a refusal, like a non-zero exit status.
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    finish_log(ok);
    if (!ok) return fail(DosError::DeviceUnavailable);
    return {};
}

}  // namespace orvex
