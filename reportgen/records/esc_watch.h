#pragma once
// Esc during a long report. Asking the keyboard costs a system call, so the record loop asks
// at its first record and then whenever 10 ms have passed since the last look: a report of
// many thousands of records pays a handful of calls, and Esc still stops it at once to a
// person at the keyboard. The clock (no system call either) is read every 16th record.

#include <chrono>

#include "platform/console/console.h"

namespace orvex::reportgen {

class EscWatch {
public:
    static constexpr std::chrono::milliseconds interval{10};

    enum class Seen { Nothing, Esc, Stop };

    // Esc when a look at the keyboard found it; Stop when a termination signal came, which
    // ends the report as soon as Esc would. Other keys are taken and dropped, as the report
    // reads the keyboard only for Esc.
    Seen look(Console& console) {
        if (!due()) return Seen::Nothing;
        auto key = console.read_key();
        if (console.stop_requested()) return Seen::Stop;
        return key && key->is(keycode::Esc) ? Seen::Esc : Seen::Nothing;
    }

    // Only whether a termination signal came, the keyboard left alone: a loop that takes its
    // keys at pauses of its own (the screen report) can still read many records between them.
    bool stop_requested(Console& console) { return due() && console.stop_requested(); }

private:
    bool due() {
        if (looked_ && ++records_ % 16 != 0) return false;
        auto now = std::chrono::steady_clock::now();
        if (looked_ && now < next_look_) return false;
        looked_ = true;
        next_look_ = now + interval;
        return true;
    }

    bool looked_ = false;
    unsigned records_ = 0;
    std::chrono::steady_clock::time_point next_look_{};
};

}  // namespace orvex::reportgen
