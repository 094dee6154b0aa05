// CPU and wake-ups of the full-screen programs while they wait for a key, beside a floor: each
// of reportgen, folderops and extras on a pseudo-terminal of its own, started in DATA_DIR and
// left alone at its first screen for SECONDS (default 10), all in the same seconds, with `cat`
// reading its terminal as the floor (a program blocked in read wakes for nothing).
//
//   idle_cpu DATA_DIR [SECONDS]    one line per program: "idle NAME CPU_MS WAKEUPS SECONDS"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

// Times the process was scheduled in again after it slept or was preempted.
long switches(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    long total = 0;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
            total += std::stol(line.substr(line.find(':') + 1));
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace std::chrono;
    if (argc < 2) {
        std::fprintf(stderr, "usage: idle_cpu DATA_DIR [SECONDS]\n");
        return 2;
    }
    orvex::testing::PtyOptions options;
    options.cwd = argv[1];
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    struct Waiting {
        std::string name;
        std::unique_ptr<orvex::testing::PtySession> session;
        long ticks = 0, woken = 0;
    };
    std::vector<Waiting> programs;
    for (const char* name : {"reportgen", "folderops", "extras", "/bin/cat"}) {
        auto s = orvex::testing::PtySession::start(name, {}, options);
        if (!s) {
            std::fprintf(stderr, "idle_cpu: %s did not start\n", name);
            return 1;
        }
        programs.push_back({name, std::move(s)});
    }
    for (auto& p : programs) p.session->pause(milliseconds(500));  // past start-up and its queries
    for (auto& p : programs) {
        if (!p.session->running()) {
            std::fprintf(
                stderr, "idle_cpu: %s ended at start-up:\n%s\n", p.name.c_str(), p.session->screen_text().c_str());
            return 1;
        }
        p.ticks = cpu_ticks(p.session->pid());
        p.woken = switches(p.session->pid());
    }
    const auto t0 = steady_clock::now();
    sleep(static_cast<unsigned>(seconds));
    const double wall = duration<double>(steady_clock::now() - t0).count();
    const double tick_ms = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    for (auto& p : programs) {
        const long ticks = cpu_ticks(p.session->pid()) - p.ticks;
        const long woken = switches(p.session->pid()) - p.woken;
        const auto slash = p.name.rfind('/');
        std::printf("idle %s %.1f %ld %.2f\n",
                    slash == std::string::npos ? p.name.c_str() : p.name.c_str() + slash + 1,
                    static_cast<double>(ticks) * tick_ms,
                    woken,
                    wall);
    }
    return 0;
}
