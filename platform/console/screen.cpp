/*
 * Keeps the cell grid and moves the cursor through it as bytes are written. Each byte goes through
 * put, which calls new_line when a wrap is due, and new_line calls scroll_up on the last row.
 * Whatever changes cells also marks their rows damaged for the renderer.
 */
#include "platform/console/screen.h"

#include <algorithm>

namespace orvex {

// Every row starts damaged although no cell counts as written yet.
Screen::Screen() { damage_all(); }

void Screen::clear() {
    Cell blank{' ', static_cast<std::uint8_t>(fg_ & 15), static_cast<std::uint8_t>(bg_ & 7), false};
    for (auto& row : cells_) row.fill(blank);
    for (auto& row : written_) row.set();
    all_written_ = true;
    damage_all();
    row_ = 1;
    column_ = 1;
    pending_wrap_ = false;
}

void Screen::set_colours(std::optional<int> fg, std::optional<int> bg, std::optional<int> border) {
    if (fg) fg_ = std::clamp(*fg, 0, 31);
    if (bg) bg_ = std::clamp(*bg, 0, 15);
    if (border) border_ = std::clamp(*border, 0, 15);
}

void Screen::place_cursor(std::optional<int> row, std::optional<int> column, std::optional<CursorShown> shown) {
    if (row) row_ = std::clamp(*row, 1, rows);
    if (column) column_ = std::clamp(*column, 1, columns);
    // Only a new position cancels the due wrap; showing or hiding the cursor alone keeps it.
    if (row || column) pending_wrap_ = false;
    if (shown) cursor_shown_ = *shown == CursorShown::Yes;
}

void Screen::scroll_up() {
    std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
    Cell blank{' ', static_cast<std::uint8_t>(fg_ & 15), static_cast<std::uint8_t>(bg_ & 7), false};
    cells_.back().fill(blank);
    // The cells move with what is known of them; the new row is the program's own blank.
    std::move(written_.begin() + 1, written_.end(), written_.begin());
    written_.back().set();
    damage_all();
}

void Screen::new_line() {
    pending_wrap_ = false;
    column_ = 1;
    if (row_ == rows)
        scroll_up();
    else
        ++row_;
}

void Screen::put(std::uint8_t ch) {
    // After 80 characters from column 1 the cursor still stands on column 80; the 81st takes the
    // wrap here first, then lands in column 1.
    if (pending_wrap_) new_line();
    Cell& cell = cells_[row_ - 1][column_ - 1];
    // Foreground 20 is stored as colour 4 with blink set.
    cell = Cell{ch, static_cast<std::uint8_t>(fg_ & 15), static_cast<std::uint8_t>(bg_ & 7), fg_ >= 16};
    damaged_[row_ - 1] = true;
    if (!all_written_) written_[row_ - 1].set(column_ - 1);
    if (column_ == columns)
        pending_wrap_ = true;
    else
        ++column_;
}

void Screen::write(std::string_view bytes, LineEnd line_end) {
    for (char c : bytes) put(static_cast<std::uint8_t>(c));
    if (line_end == LineEnd::Yes) new_line();
}

void Screen::write_blanks(int count) {
    for (int i = 0; i < count; ++i) put(' ');
}

bool Screen::all_written() const {
    return all_written_ || std::all_of(written_.begin(), written_.end(), [](const auto& row) { return row.all(); });
}

}  // namespace orvex
