#include "platform/console/line_entry.h"

#include "platform/console/console.h"

namespace orvex {

LineEntry::Outcome LineEntry::take(Console& console, Key key) {
    if (key.is_extended()) return Outcome::Editing;
    if (key.code == keycode::Enter) return Outcome::Entered;
    Screen& screen = console.screen();
    if (key.code == keycode::Backspace) {
        if (text_.empty()) return Outcome::Editing;
        text_.pop_back();
        // The character to rub out: under the cursor after one filled column 80, at the end
        // of the row above after the typing wrapped, else just before the cursor.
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
        return Outcome::Editing;
    }
    text_.push_back(static_cast<char>(key.code));
    console.write(std::string_view(&text_.back(), 1));
    return Outcome::Editing;
}

}  // namespace orvex
