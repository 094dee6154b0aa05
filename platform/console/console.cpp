#include "platform/console/console.h"

#include "platform/numbers/number_format.h"

namespace orvex {

void Console::write_number(double value, LineEnd line_end) { write(format_number(value), line_end); }

void Console::write_number(std::int64_t value, LineEnd line_end) { write(format_number(value), line_end); }

std::optional<Key> Console::read_key() {
    // A program polling in a loop must still show what it drew, the cursor included; a frame
    // with nothing new sends no bytes.
    flush();
    return device_.next_key(KeyWait::No);
}

std::optional<Key> Console::wait_key() {
    flush();
    return device_.next_key(KeyWait::Yes);
}

void Console::sound(int frequency_hz, double ticks) {
    flush();
    device_.tone(frequency_hz, ticks);
}

void Console::pause(std::chrono::milliseconds duration) {
    flush();
    device_.pause(duration);
}

}  // namespace orvex
