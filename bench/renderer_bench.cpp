// Bytes the renderer sends for typical DOS frames against ncurses drawing the same screens,
// then the CPU time of each kind of frame.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/dos_screens.h"
#include "bench/ncurses_screen.h"
#include "platform/terminal/renderer.h"

namespace orvex::bench {
namespace {

const TerminalProfile xterm{GlyphSet::Utf8, BrightColours::Aixterm, Repeat::Any, true};

struct Figures {
    size_t first_paint, one_cell, menu_move;
};

// One Renderer serves all three frames, and their order counts: the first paints the whole screen,
// the other two each follow one change to the same Screen.
Figures ours() {
    Renderer r(xterm);
    Screen s = busy_screen();
    Figures f{};
    f.first_paint = r.frame(s).size();
    tick_clock(s);
    f.one_cell = r.frame(s).size();
    move_highlight(s, 0, 1);
    f.menu_move = r.frame(s).size();
    return f;
}

// Takes the same steps as ours(), so each pair of figures describes the same change.
Figures theirs() {
    NcursesScreen n;
    Screen s = busy_screen();
    Figures f{};
    f.first_paint = n.draw(s);
    tick_clock(s);
    f.one_cell = n.draw(s);
    move_highlight(s, 0, 1);
    f.menu_move = n.draw(s);
    return f;
}

void report_bytes() {
    const Figures a = ours(), b = theirs();
    // A goal of 0 prints no verdict; otherwise reaching it exactly still counts, so 17 bytes
    // against 17 is met. The ratio shows 0.00 when ncurses sent nothing, which avoids dividing by
    // zero.
    auto row = [](const char* what, size_t mine, size_t nc, size_t goal) {
        std::printf("%-34s %7zu %9zu %8.2f   %s\n",
                    what,
                    mine,
                    nc,
                    nc ? double(mine) / double(nc) : 0.0,
                    goal ? (mine <= goal ? "goal met" : "GOAL MISSED") : "");
    };
    std::printf("%-34s %7s %9s %8s\n", "bytes per frame (xterm-256color)", "orvex", "ncurses", "ratio");
    row("(a) first paint of a busy screen", a.first_paint, b.first_paint, 4500);
    row("(b) one changed cell", a.one_cell, b.one_cell, 17);
    row("(c) menu highlight move", a.menu_move, b.menu_move, 0);
    std::printf("\n");
}

void BM_FirstPaint(benchmark::State& state) {
    Renderer r(xterm);
    Screen s = busy_screen();
    size_t bytes = 0;
    for (auto _ : state) {
        // Makes the next frame a first paint again; without it, later rounds would time an
        // unchanged screen.
        r.invalidate();
        bytes = r.frame(s).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FirstPaint);

void BM_OneChangedCell(benchmark::State& state) {
    Renderer r(xterm);
    Screen s = busy_screen();
    (void)r.frame(s);
    for (auto _ : state) {
        // Gives every round one new digit to send. The first paint is done before the loop, but
        // the tick itself is timed.
        tick_clock(s);
        benchmark::DoNotOptimize(r.frame(s));
    }
}
BENCHMARK(BM_OneChangedCell);

void BM_MenuHighlightMove(benchmark::State& state) {
    Renderer r(xterm);
    Screen s = busy_screen();
    (void)r.frame(s);
    int at = 0;
    for (auto _ : state) {
        // `at` follows the highlighted item, and the modulo takes 5 back to 0.
        move_highlight(s, at, (at + 1) % 6);
        at = (at + 1) % 6;
        benchmark::DoNotOptimize(r.frame(s));
    }
}
BENCHMARK(BM_MenuHighlightMove);

void BM_NothingChanged(benchmark::State& state) {
    Renderer r(xterm);
    Screen s = busy_screen();
    (void)r.frame(s);
    // Nothing touches the screen between frames, so this is the cost of finding no change.
    for (auto _ : state) benchmark::DoNotOptimize(r.frame(s));
}
BENCHMARK(BM_NothingChanged);

}  // namespace
}  // namespace orvex::bench

int main(int argc, char** argv) {
    // Runs before the benchmark flags are read, so the byte table appears whichever benchmarks are
    // selected. A missed goal shows only there; the exit status stays 0.
    orvex::bench::report_bytes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
