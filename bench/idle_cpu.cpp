// CPU a program uses while it waits for a key: keyview on a pseudo-terminal, left alone for
// ten seconds (or the seconds given as the first argument). The wait is a poll(), so the
// figure should be zero ticks.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/support/pty_session.h"

namespace {

// utime + stime of a process, in clock ticks (/proc/PID/stat fields 14 and 15).
long cpu_ticks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace std::chrono;
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    auto s = orvex::testing::PtySession::start("keyview");
    if (!s || !s->wait_for_text(1, "keyview")) {
        std::fprintf(stderr, "idle_cpu: keyview did not start\n");
        return 1;
    }
    s->pause(milliseconds(300));  // past the start-up queries
    const long before = cpu_ticks(s->pid());
    const auto t0 = steady_clock::now();
    sleep(static_cast<unsigned>(seconds));
    const long after = cpu_ticks(s->pid());
    const double wall = duration<double>(steady_clock::now() - t0).count();
    const double tick_ms = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("keyview waiting for a key for %.1f s used %ld clock ticks = %.1f ms of CPU (%.4f%%)\n",
                wall,
                after - before,
                (after - before) * tick_ms,
                100.0 * (after - before) * tick_ms / (wall * 1000.0));
    s->send("\x1b");
    s->pause(milliseconds(150));
    s->send("\x1b");
    const auto status = s->wait_for_exit();
    return status == 0 && s->modes_restored() ? 0 : 1;
}
