#pragma once
// The 25x80 text screen as cells, with the cursor, the current colours and per-row damage.
// Programs change it only through the console operations; renderers read it and clear damage.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvex {

struct Cell {
    std::uint8_t ch = ' ';  // code page 437 byte
    std::uint8_t fg = 7;    // 0-15
    std::uint8_t bg = 0;    // 0-7
    bool blink = false;
    constexpr bool operator==(const Cell&) const = default;
};

enum class LineEnd { No, Yes };
enum class CursorShown { No, Yes };

class Screen {
public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    Screen();

    // Rows and columns count from 1.
    const Cell& at(int row, int column) const { return cells_[row - 1][column - 1]; }

    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }
    bool cursor_shown() const { return cursor_shown_; }
    // The last write filled column 80 and the wrap to the next row is still to come: the
    // character just written is under the cursor, not before it.
    bool wrap_pending() const { return pending_wrap_; }
    int foreground() const { return fg_; }  // 0-31, 16 and up blinking
    int background() const { return bg_; }  // 0-15 as set; shown modulo 8
    int border() const { return border_; }

    void clear();
    void set_colours(std::optional<int> fg, std::optional<int> bg, std::optional<int> border);
    void place_cursor(std::optional<int> row, std::optional<int> column = std::nullopt,
                      std::optional<CursorShown> shown = std::nullopt);

    // Writes code page 437 bytes at the cursor in the current colours. Past column 80 the text
    // goes on in the next row; a line end, or a wrap, on row 25 scrolls the screen up one row.
    // The wrap after column 80 is taken only when another character or a line end follows, so
    // a write that fills row 25 to its last column does not scroll.
    void write(std::string_view bytes, LineEnd line_end);
    void write_blanks(int count);

    // Whether the program has put anything in the cell since the screen was made. A program
    // started on a screen it did not draw (as the switcher is) leaves the cells it never wrote
    // as the terminal shows them; clearing the screen writes every cell.
    bool written(int row, int column) const { return written_[row - 1][column - 1]; }
    bool all_written() const;

    // Damage: which rows changed since the renderer last took them.
    bool row_damaged(int row) const { return damaged_[row - 1]; }
    void clear_damage() { damaged_.fill(false); }
    void damage_all() { damaged_.fill(true); }

private:
    void put(std::uint8_t ch);
    void new_line();
    void scroll_up();

    std::array<std::array<Cell, columns>, rows> cells_{};
    std::array<bool, rows> damaged_{};
    std::array<std::bitset<columns>, rows> written_{};
    bool all_written_ = false;
    int row_ = 1;
    int column_ = 1;
    bool pending_wrap_ = false;
    bool cursor_shown_ = true;
    int fg_ = 7;
    int bg_ = 0;
    int border_ = 0;
};

}  // namespace orvex
