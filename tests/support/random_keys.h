#pragma once
// Long runs of seeded random keys into a program on the headless rig: rounds of keys, each
// followed by Esc until the program is back at its first question or has ended (then it is
// started again), with the heap and the key waits' stack depth watched across the run.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string_view>
#include <algorithm>

#include "platform/console/headless_console.h"
#include "platform/program_loop.h"
#include "tests/support/test_rig.h"

namespace orvex::testing {

// Keys as a user might hit them, and some no user would: mostly digits, letters and Enter,
// the extended keys of the PC keyboard, any other code now and then, and Esc rarely (it ends
// or restarts every program, and the run should get deep into each).
class RandomKeys {
public:
    explicit RandomKeys(std::uint32_t seed) : random_(seed) {}
    KeyScript next(int count);

private:
    Key one();
    std::mt19937 random_;
};

// Bytes of the heap in use (glibc's count; 0 where the allocator keeps none, as under ASan).
std::size_t heap_in_use();

struct LongRunFigures {
    long keys = 0;     // random keys sent, the Esc keys after each round not counted
    long escapes = 0;  // keys of the way out sent to get back
    int longest_way_back = 0;
    int starts = 1;               // times the program was started
    std::size_t heap_growth = 0;  // heap in use at the end beyond what it was after the warm-up
    std::size_t stack_span = 0;   // HeadlessDevice::key_wait_stack_span
};

// Runs `total` random keys from `seed` into a program made by `make` over the rig. After each
// round the keys of `way_out` (KeyScript syntax) are sent one at a time until `back` says the
// program is at its first question, or it has ended; where Esc alone does not do it (a
// question that takes only its own keys, a read line that takes Esc as a character) the way
// out names the key that does.
template <class Program>
LongRunFigures run_random_keys(TestRig& rig, std::uint32_t seed, long total, std::string_view way_out,
                               const std::function<bool(const Program&)>& back) {
    constexpr int round = 1000;
    constexpr int warm_up_rounds = 10;
    RandomKeys keys(seed);
    LongRunFigures figures;
    std::optional<Program> program;
    program.emplace(rig.system());
    std::size_t heap_after_warm_up = 0;
    const KeyScript way = KeyScript::parse(way_out);
    for (long sent = 0, rounds = 0; sent < total; sent += round, ++rounds) {
        rig.device().feed(keys.next(round));
        // A program that ends on the way is started again on the rest of the round.
        for (;;) {
            run_program(*program, rig.console());
            if (program->wants() != Wants::End || rig.device().script_done()) break;
            rig.system().close_all();
            program.emplace(rig.system());
            ++figures.starts;
        }
        figures.keys += round;
        int escapes = 0;
        for (const auto& item : way.items_) {
            if (program->wants() == Wants::End || back(*program)) break;
            rig.device().feed(KeyScript().key(item.key));
            run_program(*program, rig.console());
            ++escapes;
        }
        figures.longest_way_back = std::max(figures.longest_way_back, escapes);
        figures.escapes += escapes;
        EXPECT_TRUE(program->wants() == Wants::End || back(*program))
            << "seed " << seed << ", after " << sent + round << " keys: not back after " << escapes << " keys\n"
            << screen_picture(rig.console().screen());
        if (program->wants() == Wants::End) {
            rig.system().close_all();
            program.emplace(rig.system());
            ++figures.starts;
        }
        rig.device().clear_events();
        rig.printer().forget_jobs();
        rig.commands().forget_lines();
        if (rounds + 1 == warm_up_rounds) heap_after_warm_up = heap_in_use();
    }
    const std::size_t heap_now = heap_in_use();
    figures.heap_growth = heap_now > heap_after_warm_up ? heap_now - heap_after_warm_up : 0;
    figures.stack_span = rig.device().key_wait_stack_span();
    return figures;
}

}  // namespace orvex::testing
