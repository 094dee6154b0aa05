#pragma once
// The same DOS screens drawn through ncurses onto a file, for comparing bytes sent.

#include <cstddef>
#include <cstdio>

#include "platform/console/screen.h"

namespace orvex::bench {

class NcursesScreen {
public:
    NcursesScreen();  // xterm-256color, 25x80, UTF-8
    ~NcursesScreen();
    // Draws every cell and updates; the bytes ncurses sent for this frame.
    size_t draw(const Screen& screen);

private:
    std::FILE* out_ = nullptr;
    std::FILE* in_ = nullptr;
    void* term_ = nullptr;
    long sent_ = 0;
};

}  // namespace orvex::bench
