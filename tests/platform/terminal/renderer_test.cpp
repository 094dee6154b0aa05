/*
 * Feeds the bytes a Renderer makes from a Screen into a VtermScreen and compares that terminal
 * with the Screen cell by cell, so these checks judge what a user would see and not how it was
 * sent. The three form one session: each frame() result has to be fed in order, because a later
 * frame may hold only what differs from the earlier ones. Checks on the bytes themselves cover
 * their number, the hiding of the cursor and the erase sequences. Random content comes from fixed
 * seeds.
 */
#include "platform/terminal/renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

#include "platform/text/cp437.h"
#include "tests/support/vterm_screen.h"

namespace orvex {
namespace {

using testing::VtermScreen;

// The code is passed as a view of length 1, so code 0 is written like the others instead of ending
// a C string. The screen keeps the new colours and the moved cursor, while std::nullopt leaves the
// border colour alone; callers that check the cursor place it again afterwards.
void put(Screen& s, int row, int column, std::uint8_t ch, int fg, int bg) {
    s.set_colours(fg, bg, std::nullopt);
    s.place_cursor(row, column);
    s.write(std::string_view(reinterpret_cast<const char*>(&ch), 1), LineEnd::No);
}

// Every cell the terminal shows against the screen: glyph, colours, blink.
::testing::AssertionResult shows(const VtermScreen& term, const Screen& screen, const TerminalProfile& p) {
    for (int r = 1; r <= Screen::rows; ++r) {
        for (int c = 1; c <= Screen::columns; ++c) {
            const Cell& want = screen.at(r, c);
            const auto got = term.cell(r, c);
            const char32_t glyph = p.glyphs == GlyphSet::Utf8 ? cp437_to_unicode(want.ch)
                                                              : static_cast<char32_t>(cp437_to_ascii(want.ch));
            // With BrightColours::Bold the terminal holds a colour from 0 to 7 and a bold flag, so
            // both are joined again before comparing: fg 4 with bold is 4 | 8 = 12.
            const int fg = p.bright == BrightColours::Bold ? (got.fg & 7) | (got.bold ? 8 : 0) : got.fg;
            if (got.glyph != glyph || fg != want.fg || got.bg != want.bg || got.blink != want.blink)
                return ::testing::AssertionFailure()
                       << "row " << r << " column " << c << ": code " << int(want.ch) << " fg " << int(want.fg)
                       << " bg " << int(want.bg) << " blink " << want.blink << ", terminal shows U+" << std::hex
                       << uint32_t(got.glyph) << std::dec << " fg " << got.fg << " bg " << got.bg << " blink "
                       << got.blink << " bold " << got.bold;
        }
    }
    if (screen.cursor_shown() != term.cursor_visible())
        return ::testing::AssertionFailure() << "cursor visibility differs";
    // A hidden cursor may rest anywhere, so its position counts only while the screen shows it.
    if (screen.cursor_shown() &&
        (term.cursor_row() != screen.cursor_row() || term.cursor_column() != screen.cursor_column()))
        return ::testing::AssertionFailure() << "cursor at " << term.cursor_row() << "," << term.cursor_column()
                                             << ", screen has " << screen.cursor_row() << "," << screen.cursor_column();
    return ::testing::AssertionSuccess();
}

// A screen with every code, every colour pair and blinking cells, in runs and singles.
void fill_busy(Screen& s, std::mt19937& rng) {
    for (int r = 1; r <= Screen::rows; ++r) {
        int c = 1;
        while (c <= Screen::columns) {
            // A run stops at the last column: from column 78 at most 80 - 78 + 1 = 3 cells are
            // left, whatever length from 1 to 12 is drawn.
            const int len = std::min<int>(1 + rng() % 12, Screen::columns - c + 1);
            // put has no argument for blinking, so blinking cells can come only from the colour
            // numbers; that is why the foreground goes up to 31 and not 15.
            const int fg = rng() % 32, bg = rng() % 16;
            const auto ch = static_cast<std::uint8_t>(rng() % 256);
            // The inner loop moves c for the outer one. About two cells in three repeat the run's
            // code and the rest get one of their own, so repeats are broken at odd places.
            for (int i = 0; i < len; ++i, ++c)
                put(s, r, c, rng() % 3 ? ch : static_cast<std::uint8_t>(rng() % 256), fg, bg);
        }
    }
    s.place_cursor(1 + rng() % 25, 1 + rng() % 80, rng() % 2 ? CursorShown::Yes : CursorShown::No);
}

struct Profiles {
    TerminalProfile profile;
    const char* what;
};

// Entry 0 is taken by index in the tests below, whose byte limits and erase checks rest on its
// features, so it has to stay first. Every entry erases in colour; BorderWithoutErasingInColour
// covers the other case.
const Profiles profiles[] = {
    {{GlyphSet::Utf8, BrightColours::Aixterm, Repeat::Any, true}, "xterm"},
    {{GlyphSet::Utf8, BrightColours::Aixterm, Repeat::None, true}, "no REP"},
    {{GlyphSet::Utf8, BrightColours::Aixterm, Repeat::Ascii, true}, "REP of ASCII only"},
    {{GlyphSet::Utf8, BrightColours::Bold, Repeat::None, true}, "Linux console"},
    {{GlyphSet::Ascii, BrightColours::Aixterm, Repeat::Any, true}, "ASCII locale"},
};

TEST(Renderer, TerminalShowsEveryCellAfterEachFrame) {
    for (const auto& [profile, what] : profiles) {
        SCOPED_TRACE(what);
        std::mt19937 rng(7);
        Screen screen;
        VtermScreen term;
        Renderer renderer(profile);
        fill_busy(screen, rng);
        term.feed(renderer.frame(screen));
        ASSERT_TRUE(shows(term, screen, profile)) << "first paint";
        for (int frame = 0; frame < 30; ++frame) {
            const int changes = frame % 3 == 0 ? 200 : 1 + rng() % 6;
            for (int i = 0; i < changes; ++i)
                put(screen, 1 + rng() % 25, 1 + rng() % 80, rng() % 256, rng() % 32, rng() % 16);
            screen.place_cursor(1 + rng() % 25, 1 + rng() % 80, rng() % 4 ? CursorShown::Yes : CursorShown::No);
            term.feed(renderer.frame(screen));
            ASSERT_TRUE(shows(term, screen, profile)) << "frame " << frame;
        }
    }
}

// Bytes for changing one character at row 10, column 40 with the cursor shown at row 5.
size_t one_cell_change(Screen& screen) {
    Renderer renderer(profiles[0].profile);
    VtermScreen term;
    screen.place_cursor(5, 12, CursorShown::Yes);
    term.feed(renderer.frame(screen));
    const Cell before = screen.at(10, 40);
    // The new glyph has to differ from the old one or there would be nothing to send. The old
    // colours are kept, so a colour sequence is needed only if the renderer last painted in
    // others.
    put(screen, 10, 40, before.ch == 'x' ? 'y' : 'x', before.fg, before.bg);
    // put left the cursor at column 41 of row 10; back at 5, 12 it is where the last frame showed
    // it, so the cell is the only difference.
    screen.place_cursor(5, 12);
    const std::string bytes = renderer.frame(screen);
    term.feed(bytes);
    EXPECT_TRUE(shows(term, screen, profiles[0].profile));
    EXPECT_EQ(bytes.find("\x1b[?25l"), std::string::npos) << "a small frame does not hide the cursor";
    EXPECT_EQ(renderer.frame(screen), "") << "nothing changed, nothing sent";
    return bytes.size();
}

TEST(Renderer, OneChangedCellSendsOnlyAFewBytes) {
    Screen calm;  // one colour pair, as most of a DOS screen is
    calm.set_colours(15, 1, std::nullopt);
    calm.clear();
    calm.write("Name:      Address:", LineEnd::No);
    // A two-byte save, the eight bytes of ESC [10;40H, one glyph byte and a two-byte restore make
    // 13, which leaves nothing for a colour sequence.
    EXPECT_LE(one_cell_change(calm), 13u) << "save, move, glyph, restore";
    Screen busy;  // colours that change at every cell: the change pays for a full SGR
    std::mt19937 rng(3);
    fill_busy(busy, rng);
    EXPECT_LE(one_cell_change(busy), 24u);
}

TEST(Renderer, ManyRowFrameHidesTheCursorWhilePainting) {
    Screen screen;
    Renderer renderer(profiles[0].profile);
    screen.place_cursor(3, 3, CursorShown::Yes);
    (void)renderer.frame(screen);
    for (int r = 1; r <= 10; ++r) put(screen, r, 1, 'A', 14, 1);
    screen.place_cursor(3, 3);
    const std::string bytes = renderer.frame(screen);
    // rfind with position 0 looks only at the start of the string, so this holds only if the very
    // first bytes hide the cursor.
    EXPECT_EQ(bytes.rfind("\x1b[?25l", 0), 0u) << "hidden before the first cell";
    EXPECT_NE(bytes.find("\x1b[?25h"), std::string::npos) << "shown again at the end";
}

TEST(Renderer, LargerTerminalGetsTheBorderColourAround) {
    Screen screen;
    screen.set_colours(15, 1, 4);
    screen.clear();
    VtermScreen term(30, 100);
    Renderer renderer(profiles[0].profile);
    renderer.resize(30, 100);
    term.feed(renderer.frame(screen));
    EXPECT_TRUE(shows(term, screen, profiles[0].profile));
    EXPECT_EQ(term.cell(1, 81).bg, 4);
    EXPECT_EQ(term.cell(25, 100).bg, 4);
    EXPECT_EQ(term.cell(30, 1).bg, 4);
    screen.set_colours(std::nullopt, std::nullopt, 2);
    term.feed(renderer.frame(screen));
    EXPECT_EQ(term.cell(12, 90).bg, 2) << "a new border colour is painted";
    // Row 28 had the border colour until here; leaving has to give the rows under row 25 back,
    // while the screen's own cells stay.
    term.feed(renderer.leave());
    EXPECT_EQ(term.cursor_row(), 26) << "the prompt goes below the drawn screen";
    EXPECT_TRUE(term.cursor_visible());
    EXPECT_EQ(term.cell(28, 1).bg, -1) << "rows below are left in the default colours";
    EXPECT_EQ(term.cell(3, 10).bg, 1) << "the drawn screen stays";
}

// A terminal that erases in its default colour (GNU screen without its -bce entry) still gets
// the border colour all around, drawn as blanks rather than erased.
TEST(Renderer, BorderWithoutErasingInColour) {
    TerminalProfile profile = profile_for({"screen", false, true});
    ASSERT_FALSE(profile.erase_in_colour);
    Screen screen;
    screen.set_colours(15, 1, 4);
    screen.clear();
    VtermScreen term(30, 100);
    Renderer renderer(profile);
    renderer.resize(30, 100);
    const std::string bytes = renderer.frame(screen);
    EXPECT_EQ(bytes.find("\x1b[K"), std::string::npos);
    EXPECT_EQ(bytes.find("\x1b[J"), std::string::npos);
    term.feed(bytes);
    EXPECT_TRUE(shows(term, screen, profile));
    for (auto [row, column] : {std::pair{1, 81}, {25, 100}, {26, 1}, {30, 100}})
        EXPECT_EQ(term.cell(row, column).bg, 4) << row << "," << column;
}

TEST(Renderer, SmallTerminalShowsANoticeAndRepaintsWhenItGrows) {
    Screen screen;
    screen.write("Hello", LineEnd::No);
    VtermScreen term(20, 60);
    Renderer renderer(profiles[0].profile);
    renderer.resize(20, 60);
    term.feed(renderer.frame(screen));
    EXPECT_EQ(term.row_text(1).substr(0, 55), "Please make the window at least 80 columns by 25 rows. ") << "whole";
    EXPECT_EQ(renderer.frame(screen), "") << "the notice is sent once";
    term.resize(25, 80);
    renderer.resize(25, 80);
    // The terminal still shows the notice and the screen has not changed, so the comparison passes
    // only if growing makes the renderer paint over the notice.
    term.feed(renderer.frame(screen));
    EXPECT_TRUE(shows(term, screen, profiles[0].profile));
}

TEST(Renderer, InvalidateRepaintsWhatSomethingElseOverwrote) {
    Screen screen;
    screen.set_colours(14, 4, std::nullopt);
    screen.clear();
    screen.write("\xC9\xCD\xCD\xBB menu", LineEnd::Yes);
    VtermScreen term;
    Renderer renderer(profiles[0].profile);
    term.feed(renderer.frame(screen));
    term.feed("\x1b[0m\x1b[2J\x1b[Hchild program output\r\n");  // a child program ran
    // The renderer has not seen the child's output and the screen is unchanged, so without this
    // call the next frame would be empty and the child's text would stay.
    renderer.invalidate();
    term.feed(renderer.frame(screen));
    EXPECT_TRUE(shows(term, screen, profiles[0].profile));
}

// A program started over what the terminal shows (a shell's output, the menu that started it)
// changes only the cells it writes; the rest, the margin included, stays until a full repaint.
TEST(Renderer, FirstFrameOnAScreenItDidNotDrawSendsOnlyTheWrittenCells) {
    VtermScreen term(30, 100);
    term.feed(
        "\x1b[5;1Hleft of it\x1b[5;40Hrow five\x1b[22;1Hunder the prompt, and on\x1b[22;40Hrow twenty-two"
        "\x1b[22;90Hmargin\x1b[28;1Hbelow");
    Screen screen;
    Renderer renderer(profiles[0].profile);
    renderer.resize(30, 100);
    screen.set_colours(15, 0, 1);
    screen.place_cursor(22, 3);
    // Four blanks and six characters cover columns 3 to 12, so of "under the prompt, and on" the
    // first two letters and everything from "ompt" on must survive.
    screen.write("    (E)asy", LineEnd::No);
    put(screen, 5, 3, ' ', 7, 0);  // a blank in the screen's own start colours is still written
    const std::string first = renderer.frame(screen);
    for (std::string_view erase : {"\x1b[2J", "\x1b[J", "\x1b[K", "\x1b[X"})
        EXPECT_EQ(first.find(erase), std::string::npos) << "nothing erased";
    term.feed(first);
    EXPECT_EQ(term.row_text(22).substr(0, 30), "un    (E)asyompt, and on      ");
    EXPECT_EQ(term.cell(22, 7).fg, 15);
    EXPECT_EQ(term.row_text(5).substr(0, 10), "le t of it");
    for (auto [row, column, text] :
         {std::tuple{5, 40, "row five"}, {22, 40, "row twenty-two"}, {22, 90, "margin"}, {28, 1, "below"}})
        EXPECT_EQ(term.row_text(row).substr(column - 1, std::string_view(text).size()), text) << row;
    EXPECT_EQ(term.cell(22, 90).bg, -1) << "no border while cells are unknown";
    EXPECT_EQ(renderer.frame(screen), "") << "nothing changed, nothing sent";

    // Two changes with cells never written between them: the gap is jumped, never painted.
    put(screen, 5, 1, 'L', 7, 0);
    put(screen, 5, 5, 'T', 7, 0);
    term.feed(renderer.frame(screen));
    // Columns 2 and 4 hold the e and t of the shell's text, which the screen never got; painting
    // through the gap would blank them.
    EXPECT_EQ(term.row_text(5).substr(0, 10), "Le tTof it");

    // A full repaint paints what the program knows: cells it never wrote become blanks.
    renderer.invalidate();
    term.feed(renderer.frame(screen));
    EXPECT_TRUE(shows(term, screen, profiles[0].profile));
    EXPECT_EQ(term.cell(22, 90).bg, 1) << "the border with every cell known";
}

// A program that clears first pays exactly what a full paint costs.
TEST(Renderer, FirstFrameOfAClearedScreenIsTheFullPaint) {
    Screen screen;
    screen.set_colours(15, 1, 1);
    screen.clear();
    screen.write("Print Records", LineEnd::No);
    Renderer started(profiles[0].profile), repainted(profiles[0].profile);
    // Asking for a full repaint before anything was painted makes this renderer the measure for
    // the other. After clear() every cell counts as written, so both must send the same bytes.
    repainted.invalidate();
    EXPECT_EQ(started.frame(screen), repainted.frame(screen));
}

TEST(Renderer, LeaveOnAFullSizeTerminalScrollsOnceForThePrompt) {
    Screen screen;
    screen.write("top row", LineEnd::No);
    screen.place_cursor(std::nullopt, std::nullopt, CursorShown::No);
    VtermScreen term;
    Renderer renderer(profiles[0].profile);
    term.feed(renderer.frame(screen));
    term.feed(renderer.leave());
    EXPECT_TRUE(term.cursor_visible());
    // There is no row 26 for the prompt as on the larger terminal, so the picture moves up and the
    // prompt gets an emptied row 25.
    EXPECT_EQ(term.cursor_row(), 25);
    EXPECT_EQ(term.row_text(25).find_first_not_of(' '), std::string::npos) << "the prompt row is empty";
}

}  // namespace
}  // namespace orvex
