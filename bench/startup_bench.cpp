// Start-up of reportgen on a pseudo-terminal through a real terminal emulator: the time from
// the start of the process to its first full screen, on a terminal that answers the start-up
// queries and on one that answers nothing, and the bytes it sends until then.
//
//   startup_bench [RUNS]     (default 15; prints the median of the runs)
//
// "queries at" is when the queries reached the terminal; "answer wait" the time from there to
// the first screen, which on an answering terminal is one round trip and the program's own
// work, on a silent one the time the program gives a terminal to answer. The start of /bin/echo
// on the same kind of terminal is the floor.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/pty_session.h"

namespace {

using namespace std::chrono;
using orvex::testing::PtyOptions;
using orvex::testing::PtySession;

constexpr const char* first_question = "Print Records, Yes or No";
constexpr std::string_view device_attributes_request = "\x1b[c";

struct Run {
    double queries_ms = 0, screen_ms = 0;
    size_t bytes = 0, query_bytes = 0;
};

bool one_run(const std::filesystem::path& data, bool answers, Run& run) {
    PtyOptions options;
    options.cwd = data;
    options.answers_queries = answers;
    const auto start = steady_clock::now();
    auto s = PtySession::start("reportgen", {}, options);
    if (!s) return false;
    size_t query_end = std::string::npos;
    while (query_end == std::string::npos) {
        if (steady_clock::now() - start > seconds(5)) return false;
        s->pause(milliseconds(1));
        query_end = s->output().find(device_attributes_request);
    }
    run.queries_ms = duration<double, std::milli>(steady_clock::now() - start).count();
    run.query_bytes = query_end + device_attributes_request.size();
    if (!s->wait_for_text(13, first_question)) return false;
    run.screen_ms = duration<double, std::milli>(steady_clock::now() - start).count();
    run.bytes = s->output_size();
    s->send("\x1b");
    return s->wait_for_exit() == 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    orvex::testing::ScratchDirectory dir;
    orvex::testing::FolderFixture fixture(dir.data());
    fixture.folder(1, "MAIL", {{"Name", 20}, {"City", 15}, {"Paid$", 8}})
        .record({"Smith", "Boston", 12.5})
        .record({"Jones", "Salem", 3.0})
        .current();
    fixture.write();

    // The floor: starting a program on a pseudo-terminal at all, /bin/echo until its word shows.
    std::vector<double> echo_ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = steady_clock::now();
        auto s = PtySession::start("/bin/echo", {"ready"});
        if (!s || !s->wait_for_text(0, "ready")) {
            std::fprintf(stderr, "startup_bench: /bin/echo did not run\n");
            return 1;
        }
        echo_ms.push_back(duration<double, std::milli>(steady_clock::now() - start).count());
        (void)s->wait_for_exit();
    }
    std::printf("process start on a pseudo-terminal (/bin/echo): %.1f ms\n", median(echo_ms));

    for (bool answers : {true, false}) {
        std::vector<double> queries, screens, waits;
        Run last;
        for (int i = 0; i < runs; ++i) {
            Run run;
            if (!one_run(dir.data(), answers, run)) {
                std::fprintf(stderr, "startup_bench: reportgen did not reach its first question\n");
                return 1;
            }
            queries.push_back(run.queries_ms);
            screens.push_back(run.screen_ms);
            waits.push_back(run.screen_ms - run.queries_ms);
            last = run;
        }
        std::printf(
            "%-9s terminal: first screen after %6.1f ms (queries at %5.1f ms, answer wait %5.1f ms); "
            "%zu bytes, %zu of them the queries\n",
            answers ? "answering" : "silent",
            median(screens),
            median(queries),
            median(waits),
            last.bytes,
            last.query_bytes);
    }
    return 0;
}
