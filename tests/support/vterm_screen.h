#pragma once
// A real terminal emulator (libvterm) for tests: feed it the bytes a program sent and read back
// what a user would see, cell by cell, in DOS colour numbers.

#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace orvex::testing {

struct ShownCell {
    char32_t glyph = U' ';
    int fg = -1;  // DOS colour 0-15 as SGR set it (bold not folded in); -1 the default colour
    int bg = -1;  // DOS colour 0-7; -1 the default colour
    bool blink = false;
    bool bold = false;
};

class VtermScreen {
public:
    explicit VtermScreen(int rows = 25, int columns = 80);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void feed(std::string_view bytes);
    void resize(int rows, int columns);

    // Rows and columns count from 1.
    ShownCell cell(int row, int column) const;
    std::string row_text(int row) const;  // UTF-8, trailing blanks kept
    int cursor_row() const;
    int cursor_column() const;
    bool cursor_visible() const { return cursor_visible_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // What the emulator answered (device attributes and the like), for the program's input.
    std::string take_answers();

private:
    static int on_term_prop(int prop, void* value, void* self);
    VTerm* vt_;
    VTermScreen* screen_;
    int rows_, columns_;
    bool cursor_visible_ = true;
};

}  // namespace orvex::testing
