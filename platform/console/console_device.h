#pragma once
// What a console needs from the outside world: a place to show the screen, keys, a speaker
// and timed waits. The real terminal and the headless test console both implement it.

#include <chrono>
#include <optional>

#include "platform/keys/key.h"
#include "platform/keys/key_wait.h"
#include "platform/console/screen.h"

namespace orvex {

class ConsoleDevice {
public:
    virtual ~ConsoleDevice() = default;

    // Shows what changed on the screen since the last frame and clears its damage.
    virtual void present(Screen& screen) = 0;

    // KeyWait::No answers at once (nullopt: no key). KeyWait::Yes blocks until a key comes;
    // nullopt then means the input has ended (terminal gone, key script run out) and the
    // program must end.
    virtual std::optional<Key> next_key(KeyWait wait) = 0;

    virtual void beep() = 0;
    // A tone of `ticks` clock ticks (65536/1193180 s each); the duration is always waited out.
    virtual void tone(int frequency_hz, double ticks) = 0;
    // A timed wait with the screen shown, so a message stays readable.
    virtual void pause(std::chrono::milliseconds duration) = 0;

    // SIGTERM, SIGHUP or SIGINT came: a long step that asks now and then (a printed report)
    // ends at once, as every key wait already does by answering nullopt.
    virtual bool stop_requested() const { return false; }
};

}  // namespace orvex
