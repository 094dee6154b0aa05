/*
 * Paints a fixed 25 by 80 text screen and makes two small changes to it. Most drawing goes through
 * text, and later writes cover earlier ones, so the desktop comes first, then each box, then its
 * title and contents. tick_clock and move_highlight expect a screen from busy_screen, since they
 * rely on its title row and menu position. Rows and columns count from 1, and the strings hold
 * CP437 bytes.
 */
#include "bench/dos_screens.h"

#include <string>

#include "platform/console/console.h"
#include "platform/text/cp437.h"

namespace orvex::bench {
namespace {

void text(Screen& s, int row, int column, std::string_view t, int fg, int bg) {
    s.set_colours(fg, bg, std::nullopt);
    s.place_cursor(row, column);
    s.write(t, LineEnd::No);
}

// The corners are part of the box, so inner leaves out both borders: columns 6 and 33 give 26.
// Filling the inside with spaces wipes what was there, so contents must be written afterwards.
void double_box(Screen& s, int top, int left, int bottom, int right, int fg, int bg) {
    const int inner = right - left - 1;
    const auto edge = [inner](char l, char r) {
        std::string line(1, l);
        line.append(repeat('\xCD', inner));
        line.push_back(r);
        return line;
    };
    text(s, top, left, edge('\xC9', '\xBB'), fg, bg);
    for (int r = top + 1; r < bottom; ++r) {
        text(s, r, left, "\xBA", fg, bg);
        text(s, r, left + 1, repeat(' ', inner), fg, bg);
        text(s, r, right, "\xBA", fg, bg);
    }
    text(s, bottom, left, edge('\xC8', '\xBC'), fg, bg);
}

constexpr const char* menu_items[] = {
    "Design a report", "Select records", "Print the report", "Report to screen", "Mailing labels", "Return to menu"};
constexpr int menu_top = 6, menu_left = 8, menu_width = 24;

// Padding to 24 columns keeps the bar one width whatever the label, and lets a redraw replace the
// old colours completely. i indexes menu_items unchecked and must be 0 to 5.
void menu_item(Screen& s, int i, bool highlighted) {
    std::string t(1, ' ');
    t.append(menu_items[i]);
    t.resize(menu_width, ' ');
    text(s, menu_top + i, menu_left, t, highlighted ? 15 : 0, highlighted ? 4 : 3);
}

}  // namespace

Screen busy_screen() {
    Screen s;
    s.set_colours(7, 1, 1);
    s.clear();
    for (int r = 2; r <= 24; ++r) text(s, r, 1, repeat(glyph::LightShade, 80), 3, 1);  // desktop
    std::string title = "  ORVEX Report Generator                                 12-22-2026  14:47:26 ";
    title.resize(80, ' ');
    text(s, 1, 1, title, 15, 1);
    text(s, 1, 2, "\x10", 14, 1);
    // Menu box
    double_box(s, 4, 6, 13, 33, 11, 3);
    text(s, 4, 14, " Main Menu ", 15, 3);
    for (int i = 0; i < 6; ++i) menu_item(s, i, i == 0);
    // Record box with fields
    double_box(s, 8, 38, 21, 76, 14, 1);
    text(s, 8, 50, " Current Record ", 15, 1);
    const char* labels[] = {"Name", "Company", "Street", "City", "State", "Zip", "Phone", "Amount"};
    const char* values[] = {"Margaret Holloway",
                            "Holloway & Sons",
                            "1204 Birchwood Lane",
                            "Cedar Falls",
                            "IA",
                            "50613",
                            "(319) 555-0148",
                            "$ 1,234.50"};
    for (int i = 0; i < 8; ++i) {
        text(s, 9 + i, 40, std::string(labels[i]) + ":", 11, 1);
        text(s, 9 + i, 50, values[i], 15, 1);
    }
    // The 16 colours as blocks, and a blinking warning
    for (int c = 0; c < 16; ++c) text(s, 18, 40 + c * 2, "\xDB\xDB", c, c == 1 ? 0 : 1);
    // Adding 16 to a foreground asks for blinking: 28 is colour 12, blinking.
    s.set_colours(12 + 16, 1, std::nullopt);
    s.place_cursor(20, 40);
    s.write("Memo alarm due!", LineEnd::No);
    // Help text box below the menu
    double_box(s, 15, 6, 22, 33, 10, 0);
    text(s, 16, 8, "\x18\x19 choose an item", 7, 0);
    text(s, 17, 8, "Enter starts it", 7, 0);
    text(s, 18, 8, "F1 shows help", 7, 0);
    text(s, 19, 8, "Esc leaves", 8, 0);
    text(s, 20, 8, "\xB2\xB2\xB1\xB1\xB0\xB0 shades", 13, 0);
    // Status row
    std::string status = " F1 Help  F2 Design  F3 Select  F5 Print  F10 Labels  Esc Quit      Folder: SALES";
    status.resize(80, ' ');
    text(s, 25, 1, status, 0, 7);
    // These columns must follow the status text: F2 is at offset 10 in the string, hence column
    // 11.
    const struct {
        int column;
        const char* key;
    } keys[] = {{2, "F1"}, {11, "F2"}, {22, "F3"}, {33, "F5"}, {43, "F10"}, {55, "Esc"}};
    for (const auto& k : keys) text(s, 25, k.column, k.key, 4, 7);
    s.place_cursor(1, 1, CursorShown::No);
    return s;
}

// Searches leftwards from the right edge for a digit and rewrites that one cell in its own
// colours. A 9 turns to 0 without a carry, so 14:47:29 would become 14:47:20.
void tick_clock(Screen& s) {
    int column = Screen::columns;
    while (column > 1 && !(s.at(1, column).ch >= '0' && s.at(1, column).ch <= '9')) --column;
    const Cell c = s.at(1, column);
    const char next = c.ch == '9' ? '0' : static_cast<char>(c.ch + 1);
    text(s, 1, column, std::string(1, next), c.fg, c.bg);
    s.place_cursor(1, 1, CursorShown::No);
}

// The old item is cleared first, so equal indexes still leave the item highlighted.
void move_highlight(Screen& s, int from, int to) {
    menu_item(s, from, false);
    menu_item(s, to, true);
    s.place_cursor(1, 1, CursorShown::No);
}

}  // namespace orvex::bench
