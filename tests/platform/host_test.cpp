// The host wrapper as a user meets it when something is missing: one clear line and a
// non-zero exit, with nothing left half set up.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/test_rig.h"

namespace orvex {
namespace {

struct DriverRun {
    int exit_code = -1;
    std::string stderr_text;
};

// The driver in a new session, so it has no controlling terminal.
DriverRun run_driver_without_terminal(const std::string& directory, const char* printer_setting) {
    int err[2];
    if (::pipe(err) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::dup2(err[1], 2);
        ::close(err[0]);
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        if (::chdir(directory.c_str()) != 0) ::_exit(126);
        if (printer_setting)
            ::setenv("ORVEX_PRINTER", printer_setting, 1);
        else
            ::unsetenv("ORVEX_PRINTER");
        ::unsetenv("ORVEX_DRIVES");
        ::execl(ORVEX_HOST_DRIVER, ORVEX_HOST_DRIVER, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(err[1]);
    DriverRun run;
    char buf[512];
    for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;) run.stderr_text.append(buf, static_cast<size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Host, WithoutATerminalItSaysSoInOneLine) {
    testing::TestRig rig;
    DriverRun run = run_driver_without_terminal(rig.data_dir().string(), nullptr);
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.stderr_text.find("needs a terminal"), std::string::npos) << run.stderr_text;
    EXPECT_EQ(std::count(run.stderr_text.begin(), run.stderr_text.end(), '\n'), 1);
    EXPECT_FALSE(rig.exists("PRINTER"));  // nothing printed, no job file
}

TEST(Host, AnUnusablePrinterSettingIsNamed) {
    testing::TestRig rig;
    DriverRun run = run_driver_without_terminal(rig.data_dir().string(), "LPT1");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.stderr_text.find("ORVEX_PRINTER=\"LPT1\""), std::string::npos) << run.stderr_text;

    // The setting's own bytes are shown escaped: they do not clear the user's terminal.
    run = run_driver_without_terminal(rig.data_dir().string(), "LPT1\x1b[2J");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.stderr_text.find("ORVEX_PRINTER=\"LPT1\\x1b[2J\""), std::string::npos) << run.stderr_text;
    EXPECT_EQ(run.stderr_text.find('\x1b'), std::string::npos) << run.stderr_text;
}

TEST(Host, WithoutATerminalAStopSignalIsEscAndTheStatusNamesIt) {
    testing::TestRig rig;
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(rig.data_dir());
    const auto printed = rig.root_dir() / "printed.prn";
    ::setenv("ORVEX_PRINTER", ("file:" + printed.string()).c_str(), 1);
    ::unsetenv("ORVEX_DRIVES");
    bool esc_seen = false, key_before = true;
    int status = run_without_terminal([&](System& s) {
        key_before = s.console.read_key().has_value();
        (void)s.printer.print("first page", LineEnd::Yes);
        std::raise(SIGTERM);  // as `kill` would send it during a report
        auto key = s.console.read_key();
        esc_seen = key && key->is(keycode::Esc) && s.console.stop_requested();  // a stop, not a user's Esc
        (void)s.printer.print("rest", LineEnd::Yes);  // what the report flushes on its way out
        return 0;
    });
    ::unsetenv("ORVEX_PRINTER");
    std::filesystem::current_path(before);
    EXPECT_FALSE(key_before);  // no terminal: no keys
    EXPECT_TRUE(esc_seen);
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_EQ(testing::read_host_file(printed), "first page\r\nrest\r\n");  // the job is written out
}

}  // namespace
}  // namespace orvex
