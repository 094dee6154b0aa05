#pragma once
// The real terminal: raw input from /dev/tty decoded into DOS keys, frames drawn by the
// renderer, the speaker as BEL or the virtual console's tone. Made once at start-up; its
// destructor (and the signal handlers, on the paths that never reach it) give the terminal
// its modes back.

#include <chrono>
#include <memory>
#include <optional>

#include "platform/console/console_device.h"
#include "platform/dos_error.h"

namespace orvex {

class TerminalDevice final : public ConsoleDevice {
public:
    // Opens /dev/tty, puts it in raw mode, reads ORVEX_ESCDELAY, turns on the kitty keyboard
    // protocol or modifyOtherKeys where the terminal answers for them and installs the signal
    // handling. DeviceUnavailable when the process has no terminal, DeviceIoError when it
    // cannot be set up.
    static Result<std::unique_ptr<TerminalDevice>> open();

    ~TerminalDevice() override;
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    void present(Screen& screen) override;
    std::optional<Key> next_key(KeyWait wait) override;
    void beep() override;
    void tone(int frequency_hz, double ticks) override;
    void pause(std::chrono::milliseconds duration) override;

    // Hands the terminal to a child program run in the foreground: the frame is flushed, the
    // modes go back to cooked and the cursor is shown.
    void release_for_child();
    // Takes it back after the child: raw again, typeahead drained, the whole screen repainted.
    void reclaim_after_child(Screen& screen);

    // SIGINT, SIGTERM or SIGHUP arrived. From then on next_key(KeyWait::Yes) answers nullopt so
    // the program ends through its normal path (files closed, printer job written).
    bool termination_requested() const;
    bool stop_requested() const override { return termination_requested(); }

private:
    struct State;
    explicit TerminalDevice(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace orvex
