#pragma once
// Cells in, bytes out. The renderer keeps a copy of what the terminal shows and turns the
// screen's damaged rows into the bytes of one frame, skipping cells the terminal already
// has. It knows nothing of file descriptors: the terminal device writes each frame at once.
//
// It starts on a screen it did not draw, as a DOS program starts on whatever the screen
// shows: until the program writes a cell, the terminal keeps what it had there (no clear, no
// repaint), and the first frame sends only the cells written. A program that clears the
// screen first writes every cell, and its first frame is the whole paint it always was. The
// margin outside 80x25 is painted in the border colour only once every cell is known.
//
// A full repaint (a resize, a resume, the end of a child program, a window grown back to
// 80x25) paints all 25x80 cells from the screen: the terminal may have moved, wrapped or lost
// what it showed, so only the program's picture can be trusted, and a cell the program never
// wrote is painted as what the screen holds for it (a blank in 7 on 0). From then on every
// cell is known. A scroll moves what is known of each cell with it; a cell not known that
// scrolls into a place the terminal shows something else is not painted.

#include <string>

#include "platform/terminal/frame_writer.h"
#include "platform/console/screen.h"
#include "platform/terminal/terminal_profile.h"

namespace orvex {

class Renderer {
public:
    explicit Renderer(TerminalProfile profile) : writer_(profile), erase_in_colour_(profile.erase_in_colour) {}

    // The terminal's size. A change repaints everything at the next frame.
    void resize(int rows, int columns);
    // The terminal's contents are unknown (resume, after a child): repaint all.
    void invalidate() { known_ = Known::Repaint; }
    void set_repeat(Repeat repeat) { writer_.set_repeat(repeat); }

    // The bytes that bring the terminal up to the screen; the screen's damage is cleared.
    std::string frame(Screen& screen);

    // Paints everything again from what was last presented (after a resize, a resume).
    std::string repaint();

    // The bytes that hand the terminal to a child program: attributes reset, the cursor shown
    // where the screen has it, autowrap on. The next frame repaints in full.
    std::string hand_over();

    // The bytes that hand the terminal back at the end: attributes reset, cursor shown below
    // the drawn screen, autowrap on.
    std::string leave();

    bool too_small() const { return rows_ < Screen::rows || columns_ < Screen::columns; }

private:
    // What the terminal is known to show.
    enum class Known {
        Nothing,  // nothing sent yet: the terminal shows what it showed before the program
        Written,  // the cells the program has written; the others as before the program
        All,      // every cell, as the copy holds it
        Repaint,  // nothing, and the next frame paints every cell
    };
    template <bool OnlyWritten>
    bool cell_needs_paint(const Screen& screen, int row, int column) const;
    template <bool OnlyWritten>
    bool row_needs_paint(const Screen& screen, int row) const;
    template <bool OnlyWritten>
    void paint_changes(const Screen& screen, int row);
    void paint_border(int border);
    std::string notice();

    FrameWriter writer_;
    bool erase_in_colour_;
    Screen shown_;  // what the terminal shows, as of the last frame
    Known known_ = Known::Nothing;
    bool notice_shown_ = false;
    int border_shown_ = -1;
    int rows_ = Screen::rows;
    int columns_ = Screen::columns;
};

}  // namespace orvex
