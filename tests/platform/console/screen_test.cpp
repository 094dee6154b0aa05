/*
 * Checks the screen of 25 rows and 80 columns, both counted from 1: how text moves the cursor,
 * when rows scroll, how colours are kept and which rows are marked as damaged. Much turns on one
 * rule: filling column 80 does not move on by itself. The wrap, and on row 25 the scroll with it,
 * waits until more text or a line end comes.
 */
#include "platform/console/screen.h"

#include <gtest/gtest.h>

#include "tests/support/golden.h"

namespace orvex {
namespace {

using testing::row_text;
using testing::text_at;

TEST(Screen, ClearUsesCurrentBackgroundAndHomesCursor) {
    Screen s;
    s.set_colours(14, 1, 1);
    s.place_cursor(10, 10, CursorShown::No);
    s.clear();
    EXPECT_EQ(s.at(25, 80), (Cell{' ', 14, 1, false}));
    EXPECT_EQ(s.cursor_row(), 1);
    EXPECT_EQ(s.cursor_column(), 1);
    EXPECT_FALSE(s.cursor_shown()) << "clear leaves visibility alone";
}

TEST(Screen, WriteWrapsPastColumn80) {
    Screen s;
    s.place_cursor(3, 78);
    s.write("ABCDE", LineEnd::No);
    EXPECT_EQ(text_at(s, 3, 78, 3), "ABC");
    EXPECT_EQ(text_at(s, 4, 1, 2), "DE");
    EXPECT_EQ(s.cursor_row(), 4);
    EXPECT_EQ(s.cursor_column(), 3);
}

TEST(Screen, LineEndGoesToNextRowAndScrollsOnRow25) {
    Screen s;
    s.place_cursor(1, 1);
    s.write("top", LineEnd::Yes);
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_EQ(s.cursor_column(), 1);
    s.place_cursor(25, 1);
    s.write("bottom", LineEnd::Yes);
    // The line end on row 25 moves the rows up by one, so the text just written is now on row 24
    // while the cursor stays on 25.
    EXPECT_EQ(row_text(s, 24).substr(0, 6), "bottom");
    EXPECT_EQ(s.cursor_row(), 25);
    EXPECT_EQ(row_text(s, 1).substr(0, 3), "   ") << "row 1 scrolled away";
}

TEST(Screen, FillingRow25WithoutLineEndDoesNotScroll) {
    Screen s;
    s.place_cursor(24, 1);
    s.write("keep", LineEnd::No);
    s.place_cursor(25, 1);
    s.write_blanks(80);
    EXPECT_EQ(text_at(s, 24, 1, 4), "keep");
    s.place_cursor(25, 80);
    s.write("X", LineEnd::No);
    EXPECT_EQ(text_at(s, 24, 1, 4), "keep");
    EXPECT_EQ(text_at(s, 25, 80, 1), "X");
}

TEST(Screen, WrapOnRow25ScrollsWhenTextGoesOn) {
    Screen s;
    s.place_cursor(25, 79);
    s.write("ABC", LineEnd::No);
    // A and B fill columns 79 and 80. C needs a cell, so the screen scrolls first and carries A
    // and B to row 24.
    EXPECT_EQ(text_at(s, 24, 79, 2), "AB");
    EXPECT_EQ(text_at(s, 25, 1, 1), "C");
}

TEST(Screen, ExactlyFullRowWithLineEndMovesOneRow) {
    Screen s;
    s.place_cursor(5, 1);
    s.write(std::string(80, 'x'), LineEnd::Yes);
    // The 80 characters fill the row and the line end moves on once. Were the wrap done as soon as
    // column 80 is filled, the cursor would end on row 7.
    EXPECT_EQ(s.cursor_row(), 6);
    EXPECT_EQ(s.cursor_column(), 1);
}

TEST(Screen, ColoursOmittedStayAndBlinkFromForeground) {
    Screen s;
    s.set_colours(30, 1, 1);
    s.set_colours(std::nullopt, 12, std::nullopt);
    s.place_cursor(2, 3);
    s.write("#", LineEnd::No);
    EXPECT_EQ(s.at(2, 3), (Cell{'#', 14, 4, true})) << "30 is 14 blinking; background 12 shows as 4";
    // The colours are kept as they were set, 30 and 12; the cell alone shows them reduced to 14
    // blinking on 4.
    EXPECT_EQ(s.foreground(), 30);
    EXPECT_EQ(s.background(), 12);
    EXPECT_EQ(s.border(), 1);
}

TEST(Screen, DamageMarksWrittenRows) {
    Screen s;
    s.clear_damage();
    s.place_cursor(7, 1);
    s.write("x", LineEnd::No);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(s.row_damaged(r), r == 7) << r;
}

}  // namespace
}  // namespace orvex
