#include "platform/console/console.h"

#include "platform/numbers/number_format.h"

namespace orvex {

void Console::write_number(double value, LineEnd line_end) { write(format_number(value), line_end); }

void Console::write_number(std::int64_t value, LineEnd line_end) {
    write(format_number(value), line_end);
}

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
    std::string text;
    for (;;) {
        auto key = wait_key();
        if (!key) return std::nullopt;
        if (key->is_extended()) continue;
        if (key->code == keycode::Enter) break;
        if (key->code == keycode::Backspace) {
            if (text.empty()) continue;
            text.pop_back();
            // The character to rub out: under the cursor after one filled column 80, at the
            // end of the row above after the typing wrapped, else just before the cursor.
            int row = screen_.cursor_row(), column = screen_.cursor_column();
            if (!screen_.wrap_pending()) {
                if (column > 1) {
                    --column;
                } else if (row > 1) {
                    --row;
                    column = Screen::columns;
                }
            }
            place_cursor(row, column);
            write(" ");
            place_cursor(row, column);
            continue;
        }
        text.push_back(static_cast<char>(key->code));
        write(std::string_view(&text.back(), 1));
    }
    if (line_end == LineEnd::Yes) screen_.write("", LineEnd::Yes);
    return text;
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
