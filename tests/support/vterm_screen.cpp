/*
 * Wraps a libvterm terminal and its screen layer. feed parses program output into a grid of cells,
 * and cell, row_text and the cursor functions read it back, turning libvterm's zero-based
 * positions into ones that count from 1. Answers to queries collect inside libvterm until
 * take_answers removes them.
 */
#include "tests/support/vterm_screen.h"

#include <vterm.h>

#include "platform/text/cp437.h"

namespace orvex::testing {
namespace {

// ANSI colour order back to DOS order (the swap is its own inverse).
int dos_colour(const VTermColor& c, bool foreground) {
    // Tested first because a default colour also carries an ordinary colour type. -2 marks a
    // colour without a DOS number: RGB, or index 16 and up.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (!VTERM_COLOR_IS_INDEXED(&c)) return -2;
    static constexpr int swap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int idx = c.indexed.idx;
    if (idx >= 16) return -2;
    // Bit 3 is brightness and stays put: ANSI 9 (bright red) is 8 | 1 and becomes 8 | 4 = 12.
    return (idx & 8) | swap[idx & 7];
}

}  // namespace

VtermScreen::VtermScreen(int rows, int columns) : rows_(rows), columns_(columns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // Static because libvterm keeps the pointer and does not copy the table.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks cb{};
        cb.settermprop = [](VTermProp prop, VTermValue* val, void* user) { return on_term_prop(prop, val, user); };
        return cb;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
}

// Frees the screen layer too.
VtermScreen::~VtermScreen() { vterm_free(vt_); }

int VtermScreen::on_term_prop(int prop, void* value, void* self) {
    if (prop == VTERM_PROP_CURSORVISIBLE)
        static_cast<VtermScreen*>(self)->cursor_visible_ = static_cast<VTermValue*>(value)->boolean;
    return 1;
}

void VtermScreen::feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

void VtermScreen::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vt_, rows, columns);
}

ShownCell VtermScreen::cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
    ShownCell out;
    // An empty cell holds 0 and reads as a blank, so row_text yields one glyph for each column.
    out.glyph = c.chars[0] ? static_cast<char32_t>(c.chars[0]) : U' ';
    out.fg = dos_colour(c.fg, true);
    out.bg = dos_colour(c.bg, false);
    out.blink = c.attrs.blink;
    out.bold = c.attrs.bold;
    return out;
}

std::string VtermScreen::row_text(int row) const {
    std::string out;
    for (int c = 1; c <= columns_; ++c) append_utf8(out, cell(row, c).glyph);
    return out;
}

int VtermScreen::cursor_row() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row + 1;
}

int VtermScreen::cursor_column() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col + 1;
}

std::string VtermScreen::take_answers() {
    std::string out;
    char buf[256];
    size_t n;
    while ((n = vterm_output_read(vt_, buf, sizeof buf)) > 0) out.append(buf, n);
    return out;
}

}  // namespace orvex::testing
