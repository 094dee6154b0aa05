/*
 * Runs a program on the slave side of a pseudo-terminal and drives it from the master side in one
 * thread. start opens the pair, saves the terminal's modes and forks. After that, output moves
 * only when a call reaches pump, which appends it to output_, feeds the emulator and sends the
 * emulator's answers back as input. The wait functions repeat a check between pumps, so the screen
 * they read is as fresh as the last pump. reap stores the exit status once, and a stored status
 * stops further signals to that pid.
 */
#include "tests/support/pty_session.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/test_clock.h"

#ifndef ORVEX_BIN_DIR
#define ORVEX_BIN_DIR "build/bin"
#endif

namespace orvex::testing {
namespace {

std::vector<std::string> child_environment(const PtyOptions& options) {
    std::vector<std::pair<std::string, std::string>> env = {
        {"PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"},
        {"HOME", std::getenv("HOME") ? std::getenv("HOME") : "/tmp"},
        {"TERM", "xterm-256color"},
        {"LANG", "C.UTF-8"},
        {"SOURCE_DATE_EPOCH", fixed_epoch},
    };
    // An option with a name already listed replaces the value in place, so TERM=dumb leaves one
    // TERM entry and not two; other names are appended.
    for (const auto& [k, v] : options.env) {
        bool replaced = false;
        for (auto& e : env)
            if (e.first == k) e.second = v, replaced = true;
        if (!replaced) env.emplace_back(k, v);
    }
    std::vector<std::string> out;
    for (const auto& [k, v] : env) out.push_back(k + "=" + v);
    return out;
}

std::string trim_right(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Compares the flags and control characters one by one; line speeds are left out.
bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

std::unique_ptr<PtySession> PtySession::start(const std::string& program, std::vector<std::string> args,
                                              PtyOptions options) {
    std::unique_ptr<PtySession> s(new PtySession());
    s->vterm_.resize(options.rows, options.columns);
    s->vterm_.feed(options.shown_before);
    (void)s->vterm_.take_answers();
    s->answers_queries_ = options.answers_queries;
    s->master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // On this and the later failures the destructor closes whatever was opened; pid_ is not
    // positive yet, so nothing is killed.
    if (s->master_ < 0 || grantpt(s->master_) != 0 || unlockpt(s->master_) != 0) {
        std::perror("pty_session: posix_openpt");
        return nullptr;
    }
    const char* name = ptsname(s->master_);
    const std::string slave_name = name ? name : "";
    s->slave_ = name ? ::open(slave_name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (s->slave_ < 0) {
        std::perror("pty_session: open slave");
        return nullptr;
    }
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(options.rows);
    ws.ws_col = static_cast<unsigned short>(options.columns);
    ioctl(s->slave_, TIOCSWINSZ, &ws);
    // Taken before the fork, so the program's own changes cannot get into the modes that
    // modes_restored compares with.
    tcgetattr(s->slave_, &s->before_);

    const std::string path = program.find('/') == std::string::npos ? std::string(ORVEX_BIN_DIR) + "/" + program
                                                                    : program;
    std::vector<std::string> argv_s{path};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<std::string> env_s = child_environment(options);
    // These pointers refer to the strings in argv_s and env_s, which must not change before
    // execve. Building them ahead of the fork leaves the child no memory to allocate.
    std::vector<char*> argv, envp;
    for (auto& a : argv_s) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env_s) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string cwd = options.cwd.string();

    s->pid_ = fork();
    if (s->pid_ < 0) {
        std::perror("pty_session: fork");
        return nullptr;
    }
    if (s->pid_ == 0) {
        // The child: a new session whose controlling terminal is the pseudo-terminal.
        setsid();
        // Must follow setsid: only a session leader without a controlling terminal can acquire
        // one.
        const int fd = ::open(slave_name.c_str(), O_RDWR);
        if (fd < 0) _exit(126);
        ioctl(fd, TIOCSCTTY, 0);
        dup2(fd, 0);
        dup2(fd, 1);
        dup2(fd, 2);
        // If the test itself runs with a standard descriptor closed, fd may be 0, 1 or 2 and has
        // to stay open.
        if (fd > 2) close(fd);
        // Ignored signals and the signal mask survive execve, so the test runner's settings would
        // otherwise reach the program.
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGPIPE, SIGCHLD}) ::signal(sig, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        // wait_for_exit reports 127 when execve fails and 126 when the terminal or working
        // directory fails. _exit skips the exit handlers and buffered output copied from the test
        // process.
        _exit(127);
    }
    return s;
}

PtySession::~PtySession() {
    // The blocking reap after SIGKILL leaves no zombie. A program already reaped is skipped, since
    // its pid may belong to another process by now.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        reap(true);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

// A write may take only part of the bytes: if 4 of 10 are taken, the loop goes on with the other
// 6. Errors other than EINTR and EAGAIN end the call with the rest unsent.
void PtySession::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t w = write(master_, bytes.data(), bytes.size());
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno == EAGAIN) {
            pump(ms(10));
            continue;
        }
        if (w <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(w));
    }
}

// Waits up to the timeout for the first bytes only, then reads on with no wait until nothing is
// left, so it often returns early.
void PtySession::pump(ms timeout) {
    pollfd p{master_, POLLIN, 0};
    int wait_ms = static_cast<int>(timeout.count());
    while (poll(&p, 1, wait_ms) > 0 && (p.revents & POLLIN)) {
        char buf[8192];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) break;
        output_.append(buf, static_cast<size_t>(n));
        vterm_.feed(std::string_view(buf, static_cast<size_t>(n)));
        // Taken even when they are not sent, so that unused answers do not pile up in the
        // emulator.
        const std::string answers = vterm_.take_answers();
        if (!answers.empty() && answers_queries_) send(answers);
        wait_ms = 0;  // take what is there, then return
    }
}

void PtySession::pause(ms duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    // pump returns as soon as output has been read, hence the loop. The extra millisecond makes up
    // for the cast rounding down, which would turn the last fraction into a busy loop of zero
    // waits.
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
        pump(std::chrono::duration_cast<ms>(end - now) + ms(1));
}

template <class Shown>
bool PtySession::wait_until(Shown shown, ms timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Checked before the deadline, so a zero timeout still tests once and output from the last
        // pump still counts. The program's exit does not end the wait.
        if (shown()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        pump(ms(20));
        reap(false);
    }
}

bool PtySession::wait_for_text(int row, std::string_view text, ms timeout) {
    return wait_until(
        [&] {
            // Row 0 scans 1 to rows(), row 5 scans 5 to 5; text that wraps onto a second row is
            // not found.
            for (int r = row == 0 ? 1 : row; r <= (row == 0 ? vterm_.rows() : row); ++r)
                if (vterm_.row_text(r).find(text) != std::string::npos) return true;
            return false;
        },
        timeout);
}

bool PtySession::wait_for_modes(bool restored, ms timeout) {
    return wait_until([&] { return modes_restored() == restored; }, timeout);
}

bool PtySession::wait_for_row(int row, std::string_view text, ms timeout) {
    return wait_until([&] { return row_text(row) == text; }, timeout);
}

void PtySession::reap(bool wait) {
    if (status_ || pid_ <= 0) return;
    int st = 0;
    const pid_t r = waitpid(pid_, &st, wait ? 0 : WNOHANG);
    // Exit code 3 gives 3, death by signal 9 gives 137. While the program runs or is merely
    // stopped, waitpid returns 0 and status_ stays empty.
    if (r == pid_) status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

std::optional<int> PtySession::wait_for_exit(ms timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        // Output has to be read while waiting: a program blocked on a full terminal buffer would
        // never exit.
        pump(ms(10));
        reap(false);
        if (!status_ && std::chrono::steady_clock::now() >= end) return std::nullopt;
    }
    pump(ms(0));  // the last bytes it wrote
    return status_;
}

std::string PtySession::row_text(int row) const { return trim_right(vterm_.row_text(row)); }

std::string PtySession::screen_text() const {
    std::string out;
    for (int r = 1; r <= vterm_.rows(); ++r) {
        char num[16];
        std::snprintf(num, sizeof num, "%2d |", r);
        out += num + vterm_.row_text(r) + "|\n";
    }
    return out;
}

termios PtySession::modes() const {
    termios now{};
    // Asked through slave_, which this object holds open, so it also works after the program has
    // ended.
    tcgetattr(slave_, &now);
    return now;
}

bool PtySession::modes_restored() const { return same_modes(modes(), before_); }

void PtySession::resize(int rows, int columns) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(columns);
    // Emulator and kernel get the same size; otherwise the program would draw for a width other
    // than the one read back.
    vterm_.resize(rows, columns);
    ioctl(master_, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH to the foreground group
}

void PtySession::signal(int sig) {
    if (pid_ > 0 && !status_) kill(pid_, sig);
}

}  // namespace orvex::testing
