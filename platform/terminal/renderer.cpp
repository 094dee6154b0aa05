#include "platform/terminal/renderer.h"

#include <algorithm>
#include <span>
#include <vector>

namespace orvex {
namespace {

// A frame that paints this many rows hides the cursor while it paints, so the cursor does not
// race across the screen; a smaller frame does not pay the bytes for that.
constexpr int rows_worth_hiding_cursor = 3;
// An unchanged gap longer than this always costs more to repaint than to jump over.
constexpr int longest_gap_worth_repainting = 8;

bool row_differs(const Cell* want, const Cell* shown) {
    for (int c = 0; c < Screen::columns; ++c)
        if (!(want[c] == shown[c])) return true;
    return false;
}

}  // namespace

void Renderer::resize(int rows, int columns) {
    if (rows == rows_ && columns == columns_) return;
    rows_ = rows;
    columns_ = columns;
    writer_.set_columns(columns);
    valid_ = false;
    notice_shown_ = false;
}

std::string Renderer::notice() {
    std::string text = "Please make the window at least 80 columns wide and 25 rows high.";
    if (static_cast<int>(text.size()) > columns_) text.resize(columns_ > 0 ? columns_ : 0);
    writer_.forget();
    notice_shown_ = true;
    return "\x1b[0m\x1b[H\x1b[2J" + text;
}

void Renderer::paint_row(const Screen& screen, int row, bool full) {
    const Cell* want = &screen.at(row, 1);
    const Cell* shown = &shown_.at(row, 1);
    constexpr int n = Screen::columns;
    if (full) {
        writer_.cells(row, 1, std::span(want, n));
        return;
    }
    int c = 0;
    while (c < n) {
        if (want[c] == shown[c]) {
            ++c;
            continue;
        }
        int end = c + 1;  // the run to draw is [c, end)
        for (;;) {
            while (end < n && !(want[end] == shown[end])) ++end;
            int next = end;
            while (next < n && want[next] == shown[next]) ++next;
            if (next == n || next - end > longest_gap_worth_repainting) break;
            // Paint through a short unchanged gap where that is cheaper than jumping it.
            const size_t through = writer_.cost_of(row, c + 1, std::span(want + c, next - c));
            const size_t jump = writer_.cost_of(row, c + 1, std::span(want + c, end - c)) + 3 +
                                (next - end >= 10 ? 2
                                 : next - end > 1 ? 1
                                                  : 0);
            if (through > jump) break;
            end = next;
        }
        writer_.cells(row, c + 1, std::span(want + c, end - c));
        c = end;
    }
}

void Renderer::paint_border(int border) {
    if (!erase_in_colour_) {
        // This terminal erases in its default colour: the margin is drawn as blanks.
        const Cell blank{' ', 7, static_cast<std::uint8_t>(border & 7), false};
        const std::vector<Cell> row(static_cast<size_t>(columns_), blank);
        for (int r = 1; r <= rows_; ++r) {
            const int from = r <= Screen::rows ? Screen::columns + 1 : 1;
            if (from <= columns_)
                writer_.cells(r, from, std::span(row.data(), static_cast<size_t>(columns_ - from + 1)));
        }
        border_shown_ = border;
        return;
    }
    // Erasing fills with the current background: a few bytes a row for the whole margin.
    if (columns_ > Screen::columns) {
        for (int r = 1; r <= Screen::rows; ++r) {
            writer_.move_to(r, Screen::columns + 1);
            writer_.background_only(border);
            writer_.raw("\x1b[K");
        }
    }
    if (rows_ > Screen::rows) {
        writer_.move_to(Screen::rows + 1, 1);
        writer_.background_only(border);
        writer_.raw("\x1b[J");
    }
    border_shown_ = border;
}

std::string Renderer::frame(Screen& screen) {
    if (too_small()) {
        screen.clear_damage();
        shown_ = screen;
        valid_ = false;
        return notice_shown_ ? std::string() : notice();
    }
    const bool full = !valid_;
    if (full) {
        writer_.forget();
        writer_.raw("\x1b[?7l");  // no autowrap: the last column never scrolls the terminal
        writer_.reset_pen();
    }
    std::array<bool, Screen::rows> paint{};
    int rows_to_paint = 0;
    for (int r = 1; r <= Screen::rows; ++r) {
        paint[r - 1] = full || (screen.row_damaged(r) && row_differs(&screen.at(r, 1), &shown_.at(r, 1)));
        rows_to_paint += paint[r - 1];
    }
    if (rows_to_paint >= rows_worth_hiding_cursor) writer_.show_cursor(false);
    const bool cursor_stays = screen.cursor_shown() && writer_.at(screen.cursor_row(), screen.cursor_column());
    const bool save = !full && rows_to_paint > 0 && rows_to_paint < rows_worth_hiding_cursor && cursor_stays &&
                      writer_.can_save();
    if (save) writer_.save();
    for (int r = 1; r <= Screen::rows; ++r) {
        if (!paint[r - 1]) continue;
        paint_row(screen, r, full);
    }
    if (save) writer_.restore();
    const int border = screen.border() & 7;
    if ((full || border != border_shown_) && (columns_ > Screen::columns || rows_ > Screen::rows)) paint_border(border);
    if (screen.cursor_shown()) {
        writer_.move_to(std::clamp(screen.cursor_row(), 1, Screen::rows),
                        std::clamp(screen.cursor_column(), 1, Screen::columns));
        writer_.show_cursor(true);
    } else {
        writer_.show_cursor(false);
    }
    valid_ = true;
    screen.clear_damage();
    shown_ = screen;
    return writer_.take();
}

std::string Renderer::repaint() {
    Screen again = shown_;
    valid_ = false;
    return frame(again);
}

std::string Renderer::hand_over() {
    writer_.reset_pen();
    if (!too_small()) writer_.move_to(shown_.cursor_row(), shown_.cursor_column());
    writer_.raw("\x1b[?25h\x1b[?7h");
    std::string out = writer_.take();
    writer_.forget();
    valid_ = false;
    return out;
}

std::string Renderer::leave() {
    std::string out = "\x1b[0m";
    if (too_small()) {
        out += "\x1b[2;1H\x1b[J";
    } else if (rows_ > Screen::rows) {
        // Below the drawn screen, and the border there taken away so the prompt sits clean.
        out += "\x1b[26;1H\x1b[J";
    } else {
        out += "\x1b[25;1H\r\n";  // the last row: one line end scrolls the screen up for the prompt
    }
    out += "\x1b[?25h\x1b[?7h";
    writer_.forget();
    valid_ = false;
    return out;
}

}  // namespace orvex
