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

}  // namespace

void Renderer::resize(int rows, int columns) {
    if (rows == rows_ && columns == columns_) return;
    rows_ = rows;
    columns_ = columns;
    writer_.set_columns(columns);
    // Before the first frame nothing has been drawn that could need painting again.
    if (known_ != Known::Nothing) known_ = Known::Repaint;
    notice_shown_ = false;
}

std::string Renderer::notice() {
    // Short enough to be read whole in a window of 60 columns, a common small one.
    std::string text = "Please make the window at least 80 columns by 25 rows.";
    if (static_cast<int>(text.size()) > columns_) text.resize(columns_ > 0 ? columns_ : 0);
    writer_.forget();
    notice_shown_ = true;
    return "\x1b[0m\x1b[H\x1b[2J" + text;
}

// With OnlyWritten, a cell the program never wrote is left to the terminal: it is never sent,
// not even to bridge a gap between two changes, and a written cell the terminal was never
// sent is sent whatever the copy says.
template <bool OnlyWritten>
bool Renderer::cell_needs_paint(const Screen& screen, int row, int column) const {
    const bool differs = !(screen.at(row, column) == shown_.at(row, column));
    if constexpr (OnlyWritten)
        return screen.written(row, column) && (!shown_.written(row, column) || differs);
    else
        return differs;
}

template <bool OnlyWritten>
bool Renderer::row_needs_paint(const Screen& screen, int row) const {
    for (int c = 1; c <= Screen::columns; ++c)
        if (cell_needs_paint<OnlyWritten>(screen, row, c)) return true;
    return false;
}

template <bool OnlyWritten>
void Renderer::paint_changes(const Screen& screen, int row) {
    const Cell* want = &screen.at(row, 1);
    const Cell* shown = &shown_.at(row, 1);
    constexpr int n = Screen::columns;
    const auto needs = [&](int c) { return cell_needs_paint<OnlyWritten>(screen, row, c + 1); };
    // Sending it again shows nothing new.
    const auto same = [&](int c) {
        if constexpr (OnlyWritten)
            return screen.written(row, c + 1) && shown_.written(row, c + 1) && want[c] == shown[c];
        else
            return want[c] == shown[c];
    };
    int c = 0;
    while (c < n) {
        if (!needs(c)) {
            ++c;
            continue;
        }
        int end = c + 1;  // the run to draw is [c, end)
        for (;;) {
            while (end < n && needs(end)) ++end;
            int next = end;
            while (next < n && same(next)) ++next;
            if (next == n || !needs(next) || next - end > longest_gap_worth_repainting) break;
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
        known_ = Known::Repaint;
        return notice_shown_ ? std::string() : notice();
    }
    const bool fresh = known_ == Known::Nothing || known_ == Known::Repaint;
    const bool full = known_ == Known::Repaint || (known_ == Known::Nothing && screen.all_written());
    const bool only_written = !full && known_ != Known::All;
    if (fresh) {
        writer_.forget();
        writer_.raw("\x1b[?7l");  // no autowrap: the last column never scrolls the terminal
        writer_.reset_pen();
    }
    std::array<bool, Screen::rows> paint{};
    int rows_to_paint = 0;
    for (int r = 1; r <= Screen::rows; ++r) {
        paint[r - 1] = full || (screen.row_damaged(r) &&
                                (only_written ? row_needs_paint<true>(screen, r) : row_needs_paint<false>(screen, r)));
        rows_to_paint += paint[r - 1];
    }
    if (rows_to_paint >= rows_worth_hiding_cursor) writer_.show_cursor(false);
    const bool cursor_stays = screen.cursor_shown() && writer_.at(screen.cursor_row(), screen.cursor_column());
    const bool save = !full && rows_to_paint > 0 && rows_to_paint < rows_worth_hiding_cursor && cursor_stays &&
                      writer_.can_save();
    if (save) writer_.save();
    for (int r = 1; r <= Screen::rows; ++r) {
        if (!paint[r - 1]) continue;
        if (full)
            writer_.cells(r, 1, std::span(&screen.at(r, 1), Screen::columns));
        else if (only_written)
            paint_changes<true>(screen, r);
        else
            paint_changes<false>(screen, r);
    }
    if (save) writer_.restore();
    known_ = full || known_ == Known::All || screen.all_written() ? Known::All : Known::Written;
    const int border = screen.border() & 7;
    if (known_ == Known::All && (full || border != border_shown_) &&
        (columns_ > Screen::columns || rows_ > Screen::rows))
        paint_border(border);
    if (screen.cursor_shown()) {
        writer_.move_to(std::clamp(screen.cursor_row(), 1, Screen::rows),
                        std::clamp(screen.cursor_column(), 1, Screen::columns));
        writer_.show_cursor(true);
    } else {
        writer_.show_cursor(false);
    }
    screen.clear_damage();
    shown_ = screen;
    return writer_.take();
}

std::string Renderer::repaint() {
    Screen again = shown_;
    known_ = Known::Repaint;
    return frame(again);
}

std::string Renderer::hand_over() {
    writer_.reset_pen();
    if (!too_small()) writer_.move_to(shown_.cursor_row(), shown_.cursor_column());
    writer_.raw("\x1b[?25h\x1b[?7h");
    std::string out = writer_.take();
    writer_.forget();
    known_ = Known::Repaint;
    return out;
}

std::string Renderer::leave() {
    std::string out = "\x1b[0m";
    if (too_small()) {
        out += "\x1b[2;1H\x1b[J";
    } else if (rows_ > Screen::rows) {
        // Below the drawn screen, and the border there taken away so the prompt sits clean;
        // where no border was painted, what the terminal showed below stays but the row the
        // prompt takes.
        out += border_shown_ < 0 ? "\x1b[26;1H\x1b[K" : "\x1b[26;1H\x1b[J";
    } else {
        out += "\x1b[25;1H\r\n";  // the last row: one line end scrolls the screen up for the prompt
    }
    out += "\x1b[?25h\x1b[?7h";
    writer_.forget();
    known_ = Known::Repaint;
    return out;
}

}  // namespace orvex
