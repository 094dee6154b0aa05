#include "platform/terminal/terminal_signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvex::terminal_signals {
namespace {

constexpr int max_bytes = 96;

// The one place of process-wide state: a signal handler can reach nothing else.
struct HandlerState {
    volatile sig_atomic_t active = 0;
    volatile sig_atomic_t child_running = 0;
    volatile sig_atomic_t terminations = 0;
    volatile sig_atomic_t termination_signal = 0;  // the first of them
    volatile sig_atomic_t resized = 0;
    volatile sig_atomic_t resumed = 0;
    // Set before a byte goes into the pipe, so that drain_wakes reads it only when there is
    // something to read: a frame or a keyboard poll then makes no failing read.
    volatile sig_atomic_t woken = 0;
    int tty = -1;
    int wake[2] = {-1, -1};
    termios cooked{};
    termios raw{};
    char restore[max_bytes]{};
    size_t restore_len = 0;
    char reenter[max_bytes]{};
    size_t reenter_len = 0;
};
HandlerState state;

constexpr int handled[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction previous[NSIG];

void write_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

void wake() {
    const int saved = errno;
    const char b = 0;
    state.woken = 1;
    (void)!write(state.wake[1], &b, 1);
    errno = saved;
}

// Async-signal-safe: write(2) and tcsetattr(3) only.
void hand_back_terminal() {
    write_all(state.tty, state.restore, state.restore_len);
    tcsetattr(state.tty, TCSADRAIN, &state.cooked);
}

void on_termination(int sig) {
    if (state.child_running && (sig == SIGINT || sig == SIGQUIT)) return;  // the child's key
    // The first request ends the program through its normal path; a second one, when that
    // path is stuck, ends it at once with the terminal handed back.
    state.terminations = state.terminations + 1;
    if (state.termination_signal == 0) state.termination_signal = sig;
    if (state.terminations >= 2) {
        const int saved = errno;
        if (!state.child_running) hand_back_terminal();
        signal(sig, SIG_DFL);
        raise(sig);
        errno = saved;
    }
    wake();
}

void on_suspend(int) {
    const int saved = errno;
    if (!state.child_running) hand_back_terminal();
    raise(SIGSTOP);
    errno = saved;  // on_resume does the rest when we are continued
}

void on_resume(int) {
    const int saved = errno;
    if (!state.child_running) {
        tcsetattr(state.tty, TCSADRAIN, &state.raw);
        write_all(state.tty, state.reenter, state.reenter_len);
        state.resumed = 1;
        wake();
    }
    errno = saved;
}

void on_resize(int) {
    state.resized = 1;
    wake();
}

void on_crash(int sig, siginfo_t* info, void*) {
    if (!state.child_running) hand_back_terminal();
    state.active = 0;
    // Hand the signal to whoever had it before (the default action, or a sanitizer's report).
    sigaction(sig, &previous[sig], nullptr);
    // A fault repeats when the handler returns; a signal sent by kill() or abort() must be sent again.
    if (info == nullptr || info->si_code <= 0 || sig == SIGABRT) raise(sig);
}

void install_one(int sig) {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    switch (sig) {
    case SIGSEGV:
    case SIGABRT:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
        sa.sa_sigaction = on_crash;
        sa.sa_flags = SA_SIGINFO | SA_NODEFER;
        break;
    case SIGTSTP: sa.sa_handler = on_suspend; break;
    case SIGCONT:
        sa.sa_handler = on_resume;
        sa.sa_flags = SA_RESTART;
        break;
    case SIGWINCH:
        sa.sa_handler = on_resize;
        sa.sa_flags = SA_RESTART;
        break;
    default: sa.sa_handler = on_termination; break;
    }
    sigaction(sig, &sa, &previous[sig]);
}

void copy_bytes(char* to, size_t& len, std::string_view from) {
    len = std::min(from.size(), static_cast<size_t>(max_bytes));
    std::memcpy(to, from.data(), len);
}

// Leaves the terminal usable however the process ends without reaching the destructor.
void restore_at_exit() {
    if (state.active) hand_back_terminal();
}

}  // namespace

bool install(int tty_fd, const termios& cooked, const termios& raw, std::string_view restore,
             std::string_view reenter) {
    if (state.active) return false;
    if (pipe2(state.wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    static bool at_exit_registered = false;
    if (!at_exit_registered) at_exit_registered = std::atexit(restore_at_exit) == 0;
    state.tty = tty_fd;
    state.cooked = cooked;
    state.raw = raw;
    copy_bytes(state.restore, state.restore_len, restore);
    copy_bytes(state.reenter, state.reenter_len, reenter);
    state.terminations = 0;
    state.termination_signal = 0;
    state.resized = 0;
    state.resumed = 0;
    state.woken = 0;
    state.child_running = 0;
    state.active = 1;
    for (int sig : handled) install_one(sig);
    return true;
}

void set_bytes(std::string_view restore, std::string_view reenter) {
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    copy_bytes(state.restore, state.restore_len, restore);
    copy_bytes(state.reenter, state.reenter_len, reenter);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void uninstall() {
    if (!state.active) return;
    for (int sig : handled) sigaction(sig, &previous[sig], nullptr);
    state.active = 0;
    close(state.wake[0]);
    close(state.wake[1]);
    state.wake[0] = state.wake[1] = -1;
}

int wake_fd() { return state.wake[0]; }

void drain_wakes() {
    if (!state.woken) return;
    // Cleared before the read: a signal that comes between sets it again, and its byte is
    // either read now or waits for the next drain.
    state.woken = 0;
    char buf[64];
    // A pipe read gives what is there: a short read leaves it empty.
    while (read(state.wake[0], buf, sizeof buf) == static_cast<ssize_t>(sizeof buf)) {}
}

bool take(Pending what) {
    volatile sig_atomic_t& flag = what == Pending::Resized ? state.resized : state.resumed;
    if (!flag) return false;
    flag = 0;
    return true;
}

bool termination_requested() { return state.terminations > 0; }
int termination_signal() { return state.termination_signal; }

void set_child_running(bool running) { state.child_running = running ? 1 : 0; }

}  // namespace orvex::terminal_signals
