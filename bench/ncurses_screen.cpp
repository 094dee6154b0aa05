/*
 * Draws a Screen through ncurses into a temporary file and measures each frame by how far the file
 * grew. The constructor makes its terminal the current one, and later calls act on the current
 * one, so keep one object alive at a time.
 */
#include "bench/ncurses_screen.h"

#include <clocale>
#include <cstdlib>
#include <ncursesw/curses.h>

#include "platform/text/cp437.h"

namespace orvex::bench {
namespace {

// DOS and ANSI numbering swap the red and blue bits: DOS 1, blue, is ANSI 4.
constexpr short ansi_of[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// ncurses reserves pair 0, so pairs run from 1 to 128; 14 on 1 gives 114.
short pair_of(int fg, int bg) { return static_cast<short>(1 + fg * 8 + bg); }

}  // namespace

NcursesScreen::NcursesScreen() {
    std::setlocale(LC_ALL, "C.UTF-8");
    // A file has no window size to query, so the size must be set before newterm reads it.
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    SCREEN* sp = newterm("xterm-256color", out_, in_);
    term_ = sp;
    set_term(sp);
    start_color();
    for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg)
            init_pair(pair_of(fg, bg), static_cast<short>((fg & 8) | ansi_of[fg & 7]), ansi_of[bg]);
    curs_set(0);
    // Keeps start-up bytes already written out of the first frame's count.
    std::fflush(out_);
    sent_ = std::ftell(out_);
}

NcursesScreen::~NcursesScreen() {
    endwin();
    delscreen(static_cast<SCREEN*>(term_));
    std::fclose(out_);
    std::fclose(in_);
}

size_t NcursesScreen::draw(const Screen& screen) {
    for (int r = 1; r <= Screen::rows; ++r) {
        for (int c = 1; c <= Screen::columns; ++c) {
            const Cell& cell = screen.at(r, c);
            wchar_t glyph[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), 0};
            cchar_t cc;
            setcchar(&cc, glyph, cell.blink ? A_BLINK : A_NORMAL, pair_of(cell.fg, cell.bg & 7), nullptr);
            mvadd_wch(r - 1, c - 1, &cc);
        }
    }
    wnoutrefresh(stdscr);
    doupdate();
    std::fflush(out_);
    const long now = std::ftell(out_);
    const size_t frame = static_cast<size_t>(now - sent_);
    sent_ = now;
    return frame;
}

}  // namespace orvex::bench
