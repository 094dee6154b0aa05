#pragma once
// The one loop every program runs on. A program is a state machine: `step` acts on one key
// (or on none, for a stage that runs without waiting) and returns; the loop alone waits for
// keys. Nothing recurses per key, so a session of any length runs in constant stack.
// A failing platform operation returns its DosError out of `step`; the loop hands it to the
// program's one error handler, which sets the resume point.
// "Reset all variables": a program keeps its whole state in one value (e.g. ReportState), so
// resetting is assigning it a fresh value and naming the step to go on at.

#include <concepts>
#include <optional>

#include "platform/console/console.h"
#include "platform/dos_error.h"
#include "platform/keys/key.h"
#include "platform/system.h"

namespace orvex {

enum class Wants {
    Key,      // the next step needs a key: the loop waits for one
    Nothing,  // the next step runs at once (drawing, a report run, a start-over)
    End,      // the program has ended
};

template <class P>
concept KeyDrivenProgram = requires(P p, std::optional<Key> key, DosError error) {
    { p.wants() } -> std::same_as<Wants>;
    { p.step(key) } -> std::same_as<Result<void>>;
    { p.handle_error(error) } -> std::same_as<void>;
};

template <KeyDrivenProgram P>
void run_program(P& program, Console& console) {
    for (;;) {
        Wants wants = program.wants();
        if (wants == Wants::End) break;
        std::optional<Key> key;
        if (wants == Wants::Key) {
            key = console.wait_key();
            if (!key) break;  // the input has ended: nothing more can happen
        }
        if (auto result = program.step(key); !result) program.handle_error(result.error());
    }
    console.flush();
}

// A program's whole run on `system`: its fresh state (`prepare` may add what its start-up
// settings say), the loop to the end, then every file closed. The status is the program's
// exit status.
template <KeyDrivenProgram P, class Prepare>
requires std::constructible_from<P, System&> && std::invocable<Prepare, P&>
int run_to_end(System& system, Prepare&& prepare) {
    P program(system);
    prepare(program);
    run_program(program, system.console);
    system.close_all();
    return program.exit_status;
}
template <KeyDrivenProgram P>
requires std::constructible_from<P, System&>
int run_to_end(System& system) {
    return run_to_end<P>(system, [](P&) {});
}

}  // namespace orvex
