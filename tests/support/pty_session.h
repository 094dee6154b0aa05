#pragma once
// End-to-end test harness: runs one of the built programs (build/bin) on a fresh
// pseudo-terminal, types bytes at it and shows its output in a real terminal emulator
// (libvterm), which also answers the program's queries as a terminal would.
//
//   auto s = PtySession::start("keyview");
//   ASSERT_TRUE(s);
//   ASSERT_TRUE(s->wait_for_text(1, "keyview"));
//   s->send("\x1b[5~");
//   EXPECT_TRUE(s->wait_for_text(3, "0 73 PgUp"));
//   s->send("\x1b");  s->pause(50ms);  s->send("\x1b");
//   EXPECT_EQ(s->wait_for_exit(), 0);
//   EXPECT_TRUE(s->modes_restored());

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <termios.h>
#include <utility>
#include <vector>

#include "tests/support/vterm_screen.h"

namespace orvex::testing {

struct PtyOptions {
    std::filesystem::path cwd;  // empty: the test's own working directory
    // Added to (or replacing in) the child's environment, which otherwise holds only PATH,
    // HOME, TERM=xterm-256color and LANG=C.UTF-8: no ORVEX_* settings leak in from outside.
    std::vector<std::pair<std::string, std::string>> env;
    int rows = 25;
    int columns = 80;
    // false: a terminal that answers none of the program's queries.
    bool answers_queries = true;
    // What the terminal shows when the program starts (a shell's output, the screen of the
    // menu that started it), fed to the emulator first; it leaves the cursor where it ends.
    std::string shown_before;
};

class PtySession {
public:
    using ms = std::chrono::milliseconds;

    // `program` is the name of a binary in build/bin (or an absolute path). nullptr when the
    // pseudo-terminal or the process cannot be made; the reason goes to stderr.
    static std::unique_ptr<PtySession> start(const std::string& program, std::vector<std::string> args = {},
                                             PtyOptions options = {});
    ~PtySession();  // a program still running is killed
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Types bytes at the program (keys as a terminal sends them: "\r" Enter, "\x1b[A" Up).
    void send(std::string_view bytes);
    // Lets time pass while showing the program's output, e.g. between two lone Esc bytes.
    void pause(ms duration);

    // Waits until `text` (UTF-8) shows in `row` (1-25; 0: any row). false on timeout.
    bool wait_for_text(int row, std::string_view text, ms timeout = ms(5000));
    // Waits until `row` reads exactly `text` after trailing blanks are dropped.
    bool wait_for_row(int row, std::string_view text, ms timeout = ms(5000));
    // The exit status (128 + n when killed by signal n); nullopt on timeout.
    std::optional<int> wait_for_exit(ms timeout = ms(5000));

    // What the terminal shows.
    const VtermScreen& terminal() const { return vterm_; }
    ShownCell cell(int row, int column) const { return vterm_.cell(row, column); }
    std::string row_text(int row) const;  // trailing blanks dropped
    std::string screen_text() const;      // every row, numbered, for failure messages
    // Every byte the program sent, in order.
    const std::string& output() const { return output_; }
    size_t output_size() const { return output_.size(); }

    // The terminal's modes now equal those it had before the program started.
    bool modes_restored() const;
    // Waits until they do (`restored`) or until the program has set its own again (a stop
    // and a continue change the modes and send nothing to see). false on timeout.
    bool wait_for_modes(bool restored, ms timeout = ms(5000));
    termios modes() const;

    void resize(int rows, int columns);  // the program gets SIGWINCH
    void signal(int sig);
    pid_t pid() const { return pid_; }
    bool running() const { return !status_; }

private:
    PtySession() = default;
    // Reads what the program sent within `timeout`, feeds the emulator and returns its answers.
    void pump(ms timeout);
    void reap(bool wait);
    // Shows the program's output until `shown()` holds; false when `timeout` passes first.
    template <class Shown>
    bool wait_until(Shown shown, ms timeout);

    int master_ = -1;
    int slave_ = -1;  // kept open so the terminal and its modes outlive the program
    pid_t pid_ = -1;
    std::optional<int> status_;
    termios before_{};
    VtermScreen vterm_;
    std::string output_;
    bool answers_queries_ = true;
};

}  // namespace orvex::testing
