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

LineEntry::Step LineEntry::take(Console& console, Key key) {
    if (key.is_extended()) return Step::Editing;
    if (key.code == keycode::Enter) return Step::Done;
    Screen& screen = console.screen();
    if (key.code == keycode::Backspace) {
        if (text_.empty()) return Step::Editing;
        text_.pop_back();
        // The character to rub out: under the cursor after one filled column 80, at the
        // end of the row above after the typing wrapped, else just before the cursor.
        int row = screen.cursor_row(), column = screen.cursor_column();
        if (!screen.wrap_pending()) {
            if (column > 1) {
                --column;
            } else if (row > 1) {
                --row;
                column = Screen::columns;
            }
        }
        console.place_cursor(row, column);
        console.write(" ");
        console.place_cursor(row, column);
        return Step::Editing;
    }
    text_.push_back(static_cast<char>(key.code));
    console.write(std::string_view(&text_.back(), 1));
    return Step::Editing;
}

std::optional<std::string> Console::read_line(LineEnd line_end) {
    LineEntry entry;
    for (;;) {
        auto key = wait_key();
        if (!key) return std::nullopt;
        if (entry.take(*this, *key) == LineEntry::Step::Done) break;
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
