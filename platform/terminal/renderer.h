#pragma once
// Cells in, bytes out. The renderer keeps a copy of what the terminal shows and turns the
// screen's damaged rows into the bytes of one frame, skipping cells the terminal already
// has. It knows nothing of file descriptors: the terminal device writes each frame at once.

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
    // The terminal's contents are unknown (first frame, resume, after a child): repaint all.
    void invalidate() { valid_ = false; }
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
    void paint_row(const Screen& screen, int row, bool full);
    void paint_border(int border);
    std::string notice();

    FrameWriter writer_;
    bool erase_in_colour_;
    Screen shown_;  // what the terminal shows, as of the last frame
    bool valid_ = false;
    bool notice_shown_ = false;
    int border_shown_ = -1;
    int rows_ = Screen::rows;
    int columns_ = Screen::columns;
};

}  // namespace orvex
