// Every program's --help, --version and a bad option, run as built: what each prints where,
// its exit status, and that it touched neither the terminal nor the directory it ran in.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/detached_run.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/pty_session.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::PtySession;
using testing::ScratchDirectory;

// The program names come from a comma-separated list set by the build, so a program added there is
// tested with no change here. Each name is run with each entry of one shared table, first without
// a terminal and then on a pseudo-terminal. The first pass checks the streams separately and in
// detail; the second checks that the terminal's modes are restored and no escape sequence was
// sent.
std::vector<std::string> programs() {
    std::vector<std::string> names;
    std::istringstream list(ORVEX_PROGRAMS);
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    return names;
}

// The first line end must also be the last character, so "a\nb\n" fails. Empty text needs its own
// test: back() would be undefined, and size() - 1 would wrap round to npos, the very value find
// returns.
bool is_one_line(const std::string& text) {
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    enum { Help, Version, Usage } answer;
};

// Both tests use the exit status; the answer kind picks which text checks apply.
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
            testing::DetachedRun r = testing::run_detached(program, c.args, scratch.data(), scratch.root());
            EXPECT_EQ(r.status, c.status) << r.err;
            switch (c.answer) {
            case Case::Help:
                EXPECT_EQ(r.err, "");
                // Without its first letter the word matches both "usage" and "Usage".
                EXPECT_NE(r.out.find("sage: " + program), std::string::npos) << r.out;
                // Two blanks and ORVEX_ begin a line of the settings list, so each program has to
                // list at least one setting.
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
                // Searching backwards from position 0 can match only there, so this asks whether
                // the text starts with the program's name.
                EXPECT_EQ(r.err.rfind(program + ": ", 0), 0u) << r.err;
                EXPECT_NE(r.err.find("--no-such-option"), std::string::npos) << r.err;
                EXPECT_NE(r.err.find("usage: " + program), std::string::npos) << r.err;
                break;
            }
            // The directory is shared by all the runs, so a file left by one also fails those
            // after it; the first failure names the culprit.
            EXPECT_TRUE(fs::is_empty(scratch.data())) << "nothing made in the directory it ran in";
        }
    }
}

TEST(ProgramCommandLines, LeaveTheTerminalAsItWas) {
    for (const std::string& program : programs()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(program + " " + c.what);
            auto s = PtySession::start(program, c.args);
            // A null session would be dereferenced next, so this ends the whole test and not just
            // the current program.
            ASSERT_TRUE(s);
            EXPECT_EQ(s->wait_for_exit(), c.status);
            EXPECT_TRUE(s->modes_restored());
            EXPECT_EQ(s->output().find('\x1b'), std::string::npos)
                << "no escape sequence: the screen was never set up\n"
                << s->output();
            // Help and the usage error both name the program; for the version the suite's name is
            // looked for.
            EXPECT_NE(s->output().find(c.answer == Case::Version ? "orvex-tools" : program), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace orvex
