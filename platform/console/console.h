#pragma once
// The console operations the programs draw and read with: the 25x80 screen, keys, speaker and
// clock. One Console is made at start-up (real terminal or headless) and passed down.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console/clock.h"
#include "platform/console/console_device.h"
#include "platform/keys/key.h"
#include "platform/console/colour.h"
#include "platform/console/screen.h"

namespace orvex {

class Console {
public:
    Console(ConsoleDevice& device, Clock& clock) : device_(device), clock_(clock) {}

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    void clear_screen() { screen_.clear(); }
    // Colours by name; a colour left out stays as it is.
    void set_colours(std::optional<Colour> fg, std::optional<Colour> bg = std::nullopt,
                     std::optional<Colour> border = std::nullopt) {
        auto number = [](std::optional<Colour> c) { return c ? std::optional<int>(colour_number(*c)) : std::nullopt; };
        screen_.set_colours(number(fg), number(bg), number(border));
    }
    void place_cursor(std::optional<int> row, std::optional<int> column = std::nullopt,
                      std::optional<CursorShown> shown = std::nullopt) {
        screen_.place_cursor(row, column, shown);
    }
    void write(std::string_view text, LineEnd line_end = LineEnd::No) { screen_.write(text, line_end); }
    void write_line(std::string_view text) { screen_.write(text, LineEnd::Yes); }
    void write_blanks(int count) { screen_.write_blanks(count); }
    void write_number(double value, LineEnd line_end = LineEnd::No);
    void write_number(std::int64_t value, LineEnd line_end = LineEnd::No);

    // Read key: at once, empty (nullopt) when no key is waiting.
    std::optional<Key> read_key();
    // Read key until it is not empty. nullopt: the input has ended; the program must end.
    std::optional<Key> wait_key();

    void beep() { device_.beep(); }
    // A termination signal came (ConsoleDevice::stop_requested).
    bool stop_requested() const { return device_.stop_requested(); }
    void sound(int frequency_hz, double ticks);
    void pause(std::chrono::milliseconds duration);

    std::string date_text() { return orvex::date_text(clock_.now()); }
    std::string time_text() { return orvex::time_text(clock_.now()); }

    // Sends the frame. Done before every wait for a key and every timed wait, never per write.
    void flush() { device_.present(screen_); }

private:
    ConsoleDevice& device_;
    Clock& clock_;
    Screen screen_;
};

// n copies of a code page 437 byte, for the rows of boxes and shades.
inline std::string repeat(char ch, int n) { return n > 0 ? std::string(n, ch) : std::string(); }

}  // namespace orvex
