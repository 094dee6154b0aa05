#pragma once
// The byte level of drawing: the escape sequences for moving, colouring and glyph runs, with
// a record of where the terminal's cursor is and which colours it has, so each frame sends
// only the changes and picks the shortest way to move.

#include <optional>
#include <span>
#include <string>

#include "platform/console/screen.h"
#include "platform/terminal/terminal_profile.h"

namespace orvex {

class FrameWriter {
public:
    explicit FrameWriter(TerminalProfile profile) : profile_(profile) {}

    // The terminal's state is unknown (first frame, after a child program, after resume).
    void forget();
    void set_columns(int terminal_columns) { columns_ = terminal_columns; }
    void set_repeat(Repeat repeat) { profile_.repeat = repeat; }

    void move_to(int row, int column);
    void reset_pen();  // SGR 0: the terminal's default colours
    void pen(const Cell& colours);
    void background_only(int bg);  // for erasing in a colour
    // Draws a run of cells from (row, column), all on one row.
    void cells(int row, int column, std::span<const Cell> run);
    void show_cursor(bool shown);
    void raw(std::string_view bytes) { out_ += bytes; }

    // DECSC/DECRC: cheaper than moving back when a small change leaves the cursor where it was;
    // the terminal restores the colours too.
    bool can_save() const { return row_ && column_ && pen_; }
    bool at(int row, int column) const { return row_ == row && column_ == column; }
    void save();
    void restore();

    // What drawing `run` at (row, column) would cost from the present state, in bytes.
    size_t cost_of(int row, int column, std::span<const Cell> run) const;

    bool cursor_visible() const { return cursor_visible_.value_or(true); }
    std::string take();
    size_t size() const { return out_.size(); }

private:
    struct Pen {
        int fg = 7, bg = 0;
        bool blink = false;
    };
    void glyph(std::uint8_t ch);
    void group(const Cell& cell, int count);
    void sgr(const Pen& want);
    std::string move_bytes(int row, int column) const;

    TerminalProfile profile_;
    std::string out_;
    int columns_ = 80;
    std::optional<int> row_, column_;  // where the cursor is; nullopt: not known
    std::optional<Pen> pen_;           // nullopt: not known
    std::optional<bool> cursor_visible_;
    std::optional<int> saved_row_, saved_column_;
    std::optional<Pen> saved_pen_;
};

}  // namespace orvex
