#include "platform/console/console.h"

#include "platform/console/line_entry.h"
#include "platform/numbers/number_format.h"

namespace orvex {

void Console::write_number(double value, LineEnd line_end) { write(format_number(value), line_end); }

void Console::write_number(std::int64_t value, LineEnd line_end) { write(format_number(value), line_end); }

void Console::write_picture(std::string_view picture, double value, LineEnd line_end) {
    write(format_picture(picture, value), line_end);
}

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

std::optional<std::string> Console::read_line(LineEnd line_end) {
    LineEntry entry;
    for (;;) {
        auto key = wait_key();
        if (!key) return std::nullopt;
        if (entry.take(*this, *key) == LineEntry::Outcome::Entered) break;
    }
    if (line_end == LineEnd::Yes) screen_.write("", LineEnd::Yes);
    return entry.text();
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
