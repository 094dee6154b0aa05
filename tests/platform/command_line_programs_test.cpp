// Every program's --help, --version and a bad option, run as built: what each prints where,
// its exit status, and that it touched neither the terminal nor the directory it ran in.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/pty_session.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::PtySession;
using testing::ScratchDirectory;

std::vector<std::string> programs() {
    std::vector<std::string> names;
    std::istringstream list(ORVEX_PROGRAMS);
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    return names;
}

struct Finished {
    int status = -1;
    std::string out, err;
};

std::string read_all(const fs::path& path) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY);
    char buffer[4096];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    if (fd >= 0) ::close(fd);
    return text;
}

// Runs the program in `cwd` as a cron job or a pipeline would: in a session of its own with no
// controlling terminal, standard input from /dev/null.
Finished run_without_terminal(const std::string& program, const std::vector<std::string>& args, const fs::path& cwd,
                              const fs::path& scratch) {
    const fs::path out = scratch / "out", err = scratch / "err";
    const std::string binary = std::string(ORVEX_BIN_DIR) + "/" + program;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        int in = ::open("/dev/null", O_RDONLY);
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || o < 0 || e < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    Finished r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    r.out = read_all(out);
    r.err = read_all(err);
    return r;
}

bool is_one_line(const std::string& text) {
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    enum { Help, Version, Usage } answer;
};

const Case cases[] = {
    {"help", {"--help"}, 0, Case::Help},
    {"version", {"--version"}, 0, Case::Version},
    {"an unknown option", {"--no-such-option"}, 2, Case::Usage},
};

TEST(ProgramCommandLines, AnswerWithoutATerminal) {
    ScratchDirectory scratch;
    for (const std::string& program : programs()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(program + " " + c.what);
            Finished r = run_without_terminal(program, c.args, scratch.data(), scratch.root());
            EXPECT_EQ(r.status, c.status) << r.err;
            switch (c.answer) {
            case Case::Help:
                EXPECT_EQ(r.err, "");
                EXPECT_NE(r.out.find("sage: " + program), std::string::npos) << r.out;
                EXPECT_NE(r.out.find("  ORVEX_"), std::string::npos) << "the settings it reads\n" << r.out;
                EXPECT_NE(r.out.find("--version"), std::string::npos) << r.out;
                break;
            case Case::Version:
                EXPECT_EQ(r.err, "");
                EXPECT_EQ(r.out, program + " (orvex-tools) " ORVEX_VERSION "\n");
                break;
            case Case::Usage:
                EXPECT_EQ(r.out, "");
                EXPECT_TRUE(is_one_line(r.err)) << r.err;
                EXPECT_EQ(r.err.rfind(program + ": ", 0), 0u) << r.err;
                EXPECT_NE(r.err.find("--no-such-option"), std::string::npos) << r.err;
                EXPECT_NE(r.err.find("usage: " + program), std::string::npos) << r.err;
                break;
            }
            EXPECT_TRUE(fs::is_empty(scratch.data())) << "nothing made in the directory it ran in";
        }
    }
}

TEST(ProgramCommandLines, LeaveTheTerminalAsItWas) {
    for (const std::string& program : programs()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(program + " " + c.what);
            auto s = PtySession::start(program, c.args);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->wait_for_exit(), c.status);
            EXPECT_TRUE(s->modes_restored());
            EXPECT_EQ(s->output().find('\x1b'), std::string::npos)
                << "no escape sequence: the screen was never set up\n"
                << s->output();
            EXPECT_NE(s->output().find(c.answer == Case::Version ? "orvex-tools" : program), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace orvex
