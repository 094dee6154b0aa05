/*
 * Turns cursor moves, colours and runs of cells into terminal bytes, gathered in one buffer until
 * take() empties it. Each drawing call compares what is wanted with the recorded position and pen,
 * appends the difference and updates the record. cells() drives the rest: it moves, splits the run
 * into groups of equal cells, and has each group set the pen and draw its glyph. The record is
 * only as good as the caller's care: bytes added through raw() do not change it, and forget() must
 * follow anything else that alters the terminal.
 */
#include "platform/terminal/frame_writer.h"

#include <array>

#include "platform/text/cp437.h"

namespace orvex {
namespace {

// DOS colour numbers run blue-green-red; ANSI ones red-green-blue.
constexpr std::array<int, 8> ansi_of{0, 4, 2, 6, 1, 5, 3, 7};

void put_number(std::string& out, int n) { out += std::to_string(n); }

// Leaves out a parameter equal to the sequence's default: csi(1, 'C') is "\x1b[C", csi(5, 'C') is
// "\x1b[5C". Passing 0 as omit_when keeps a count of 1 written out.
std::string csi(int n, char final, int omit_when = 1) {
    std::string s = "\x1b[";
    if (n != omit_when) put_number(s, n);
    s += final;
    return s;
}

// Bytes one glyph takes in the output. Three is the most needed in UTF-8, as code page 437 maps to
// nothing above U+FFFF.
size_t glyph_length(std::uint8_t ch, GlyphSet set) {
    if (set == GlyphSet::Ascii) return 1;
    const char32_t cp = cp437_to_unicode(ch);
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
}

}  // namespace

void FrameWriter::forget() {
    row_.reset();
    column_.reset();
    pen_.reset();
    cursor_visible_.reset();
}

// Starts from the absolute move, which works from any state, and tries relative ones only where
// the record allows. From (5,10) to (5,12) the absolute form takes 7 bytes, "\x1b[12G" 5 and
// "\x1b[2C" 4, so the last wins. On a tie the earlier candidate stays.
std::string FrameWriter::move_bytes(int row, int column) const {
    if (row_ == row && column_ == column) return {};
    std::string best = "\x1b[";
    if (row != 1 || column != 1) put_number(best, row);
    if (column != 1) {
        best += ';';
        put_number(best, column);
    }
    best += 'H';
    auto consider = [&](std::string s) {
        if (s.size() < best.size()) best = std::move(s);
    };
    if (row_ == row) {
        consider(csi(column, 'G'));
        consider(column == 1 ? std::string("\r") : "\r" + csi(column - 1, 'C'));
        if (column_) {
            if (column > *column_) consider(csi(column - *column_, 'C'));
            if (column < *column_) {
                consider(csi(*column_ - column, 'D'));
                if (*column_ - column <= 2) consider(std::string(*column_ - column, '\b'));
            }
        }
    } else if (row_) {
        // The carriage return makes this usable even when the present column is not known.
        if (column == 1 && row == *row_ + 1) consider("\r\n");
        if (column_ == column) consider(row > *row_ ? csi(row - *row_, 'B') : csi(*row_ - row, 'A'));
    }
    return best;
}

void FrameWriter::move_to(int row, int column) {
    out_ += move_bytes(row, column);
    row_ = row;
    column_ = column;
}

// The pen becomes unknown, not 7 on 0, because the terminal's default colours may differ; the next
// sgr() then spells out every attribute.
void FrameWriter::reset_pen() {
    out_ += "\x1b[0m";
    pen_.reset();
}

void FrameWriter::sgr(const Pen& want) {
    std::string parts;
    auto add = [&parts](int n) {
        if (!parts.empty()) parts += ';';
        put_number(parts, n);
    };
    const bool bold_mode = profile_.bright == BrightColours::Bold;
    // The whole pen from a clean start. Foreground 12 gives "1;31" in bold mode and "91"
    // otherwise, between the reset and the background.
    auto from_reset = [&] {
        add(0);
        if (bold_mode && want.fg >= 8) add(1);
        if (want.blink) add(5);
        add(want.fg < 8 || bold_mode ? 30 + ansi_of[want.fg & 7] : 90 + ansi_of[want.fg & 7]);
        add(40 + ansi_of[want.bg & 7]);
    };
    if (!pen_) {
        from_reset();
    } else {
        const Pen& had = *pen_;
        if (bold_mode && (had.fg >= 8) != (want.fg >= 8)) add(want.fg >= 8 ? 1 : 22);
        if (had.blink != want.blink) add(want.blink ? 5 : 25);
        if (had.fg != want.fg) add(want.fg < 8 || bold_mode ? 30 + ansi_of[want.fg & 7] : 90 + ansi_of[want.fg & 7]);
        if (had.bg != want.bg) add(40 + ansi_of[want.bg & 7]);
        // Turning blink or bold off costs two digits; starting from SGR 0 may be shorter.
        std::string changes;
        // The swap empties parts, so from_reset builds its rival list there. In bold mode, going
        // from blinking 15 on 0 to steady 7 on 0 costs "22;25;37" as changes but only "0;37;40"
        // from a reset, so the reset is sent.
        changes.swap(parts);
        from_reset();
        if (changes.size() <= parts.size()) parts.swap(changes);
    }
    if (!parts.empty()) out_ += "\x1b[" + parts + "m";
    pen_ = want;
}

void FrameWriter::pen(const Cell& colours) { sgr(Pen{colours.fg & 15, colours.bg & 7, colours.blink}); }

// Keeps the known foreground and blink, so that at most the background is sent.
void FrameWriter::background_only(int bg) {
    Pen want = pen_.value_or(Pen{7, 0, false});
    if (!pen_) want.fg = 7;
    want.bg = bg & 7;
    sgr(want);
}

void FrameWriter::glyph(std::uint8_t ch) {
    if (profile_.glyphs == GlyphSet::Ascii)
        out_ += cp437_to_ascii(ch);
    else
        append_utf8(out_, cp437_to_unicode(ch));
}

// Needs a known column, which the move at the start of cells() provides.
void FrameWriter::group(const Cell& cell, int count) {
    pen(cell);
    glyph(cell.ch);
    const int more = count - 1;
    if (more > 0) {
        // Repeating must be strictly shorter. Four cells of a three-byte glyph leave 9 bytes to
        // spell against 4 for "\x1b[3b", so it repeats; five blanks leave 4 against 4 and are
        // spelt out.
        const size_t spelt = more * glyph_length(cell.ch, profile_.glyphs);
        const std::string rep = csi(more, 'b', 0);
        const bool may_repeat = profile_.repeat == Repeat::Any ||
                                (profile_.repeat == Repeat::Ascii && glyph_length(cell.ch, profile_.glyphs) == 1);
        if (may_repeat && rep.size() < spelt) {
            out_ += rep;
        } else {
            for (int i = 0; i < more; ++i) glyph(cell.ch);
        }
    }
    *column_ += count;
}

void FrameWriter::cells(int row, int column, std::span<const Cell> run) {
    move_to(row, column);
    size_t i = 0;
    while (i < run.size()) {
        size_t j = i + 1;
        while (j < run.size() && run[j] == run[i]) ++j;
        group(run[i], static_cast<int>(j - i));
        i = j;
    }
    // With autowrap off the cursor stays on the last column; say "not known" and let the next
    // move be an absolute one.
    if (*column_ > columns_) column_.reset();
}

// Draws on a scratch writer with the same state and an empty buffer, so the size includes the move
// and colour changes and this writer stays untouched.
size_t FrameWriter::cost_of(int row, int column, std::span<const Cell> run) const {
    FrameWriter trial(profile_);
    trial.columns_ = columns_;
    trial.row_ = row_;
    trial.column_ = column_;
    trial.pen_ = pen_;
    trial.cursor_visible_ = cursor_visible_;
    trial.cells(row, column, run);
    return trial.out_.size();
}

void FrameWriter::save() {
    // The literal is in two pieces because \x takes in every hex digit that follows, and the 7
    // would join the escape.
    out_ +=
        "\x1b"
        "7";
    // There is one saved slot, so a second save replaces the first. Cursor visibility is not part
    // of it.
    saved_row_ = row_;
    saved_column_ = column_;
    saved_pen_ = pen_;
}

void FrameWriter::restore() {
    out_ +=
        "\x1b"
        "8";
    row_ = saved_row_;
    column_ = saved_column_;
    pen_ = saved_pen_;
}

// An unknown visibility equals neither value, so the first call after forget() is sent.
void FrameWriter::show_cursor(bool shown) {
    if (cursor_visible_ == shown) return;
    out_ += shown ? "\x1b[?25h" : "\x1b[?25l";
    cursor_visible_ = shown;
}

// Empties the buffer but keeps the record, so the next bytes assume that these have reached the
// terminal first.
std::string FrameWriter::take() {
    std::string s;
    s.swap(out_);
    return s;
}

}  // namespace orvex
