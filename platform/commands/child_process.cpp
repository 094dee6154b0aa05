#include "platform/commands/child_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace orvex {

namespace {

// tcsetpgrp from a process that is not in the foreground raises SIGTTOU; held back here.
void give_terminal(int tty, pid_t group) {
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    pthread_sigmask(SIG_BLOCK, &ttou, &old);
    ::tcsetpgrp(tty, group);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// The child (its whole group, so a script's own children too) is passed the signal, given the
// grace time and then killed; nothing of it is left holding the terminal once this program
// ends. Returns the child's wait status.
int end_child(pid_t pid, pid_t target, int signal) {
    ::kill(target, signal);
    ::kill(target, SIGCONT);  // a stopped child could not act on it
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + child_grace_time;
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (r < 0 && errno != EINTR) return status;
        if (clock::now() >= deadline) break;
        const timespec tick{0, 10'000'000};
        ::nanosleep(&tick, nullptr);
    }
    ::kill(target, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

}  // namespace

Result<ChildExit> run_child(const std::filesystem::path& program, const std::vector<std::string>& argv,
                            const std::filesystem::path& directory, const StopSignal& stop_signal) {
    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::vector<std::string> args = argv.empty() ? std::vector<std::string>{program.filename().string()} : argv;
    std::vector<char*> c_argv;
    for (auto& a : args) c_argv.push_back(a.data());
    c_argv.push_back(nullptr);
    std::string path = program.string(), dir = directory.string();

    int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    bool foreground = tty >= 0 && ::tcgetpgrp(tty) == ::getpgrp();
    pid_t parent_group = ::getpgrp();

    // The child reports a failed exec through this pipe; a successful exec closes it.
    int exec_report[2];
    if (::pipe2(exec_report, O_CLOEXEC) != 0) {
        if (tty >= 0) ::close(tty);
        return fail(DosError::DeviceIoError);
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        if (tty >= 0) ::close(tty);
        ::close(exec_report[0]);
        ::close(exec_report[1]);
        return fail(DosError::DeviceIoError);
    }
    if (pid == 0) {
        // A program that does not hold the terminal keeps its child in its own group, where
        // the terminal treats both alike.
        if (foreground) {
            ::setpgid(0, 0);
            give_terminal(tty, ::getpgrp());
        }
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD, SIGTERM, SIGHUP, SIGWINCH})
            ::sigaction(sig, &dfl, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (::chdir(dir.c_str()) == 0) ::execve(path.c_str(), c_argv.data(), environ);
        int err = errno;
        (void)!::write(exec_report[1], &err, sizeof err);
        ::_exit(127);
    }
    ::close(exec_report[1]);
    if (foreground) {
        ::setpgid(pid, pid);  // as in the child: whichever runs first, the group exists
        give_terminal(tty, pid);
    }

    int status = 0;
    const pid_t target = foreground ? -pid : pid;
    for (;;) {
        // A stop signal interrupts the wait (its handler does not restart calls).
        if (int signal = stop_signal ? stop_signal() : 0) {
            status = end_child(pid, target, signal);
            break;
        }
        pid_t r = ::waitpid(pid, &status, WUNTRACED);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) break;
        // DOS has no job control: a child stopped by Ctrl-Z is let go on, not left hanging
        // with the terminal while this program waits for it. Other stops are someone's
        // intent; the wait goes on until the child ends.
        if (WIFSTOPPED(status)) {
            if (WSTOPSIG(status) == SIGTSTP) ::kill(target, SIGCONT);
            continue;
        }
        break;
    }
    if (foreground) give_terminal(tty, parent_group);
    if (tty >= 0) ::close(tty);
    int exec_errno = 0;
    ssize_t reported;
    while ((reported = ::read(exec_report[0], &exec_errno, sizeof exec_errno)) < 0 && errno == EINTR) {}
    ::close(exec_report[0]);
    if (reported == sizeof exec_errno) return fail(DosError::FileNotFound);  // it never ran
    if (WIFSIGNALED(status)) return ChildExit{false, WTERMSIG(status)};
    return ChildExit{true, WEXITSTATUS(status)};
}

}  // namespace orvex
