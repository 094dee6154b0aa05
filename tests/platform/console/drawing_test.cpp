/*
 * Runs the console drawing helpers against a headless device and reads the resulting screen back
 * cell by cell: characters, colours and cursor. Each case starts from a fresh Drawn, so no colour
 * or cursor position carries over from an earlier one. Rows and columns count from 1, and colours
 * are compared as numbers, such as 15 for White.
 */
#include "platform/console/drawing.h"

#include <gtest/gtest.h>

#include "platform/console/headless_console.h"
#include "tests/support/golden.h"

namespace orvex {
namespace {

using testing::row_text;
using testing::text_at;

// The console is built from the device and the clock, and members are initialised in declaration
// order, so both must stay declared above it.
struct Drawn {
    HeadlessDevice device{KeyScript::parse("")};
    FixedClock clock{{2026, 12, 22, 14, 30, 0}};
    Console console{device, clock};
    const Screen& screen() { return console.screen(); }
    int fg(int row, int column) { return screen().at(row, column).fg; }
};

TEST(Drawing, LetteredPromptHighlightsWhatStandsInParentheses) {
    struct Case {
        std::string_view text;
        // Needs one letter for each character of text, because the check indexes both strings with
        // the same i.
        std::string_view colours;  // n normal, h highlight, per character
    };
    const Case cases[] = {
        {"(R)ename", "nhnnnnnn"},
        {"Press (ENTER) now", "nnnnnnnhhhhhnnnnn"},
        {"(3) or (4)", "nhnnnnnnhn"},
        {"no letters", "nnnnnnnnnn"},
        {"open (end", "nnnnnnhhh"},  // a run left open runs to the end
    };
    for (const Case& k : cases) {
        Drawn d;
        // Neither colour of the pair is LightGrey, so a character left in the starting colour
        // fails the check.
        d.console.set_colours(Colour::LightGrey, Colour::Black);
        d.console.place_cursor(5, 1);
        write_lettered(d.console, k.text, {Colour::LightCyan, Colour::White});
        EXPECT_EQ(text_at(d.screen(), 5, 1, static_cast<int>(k.text.size())), k.text);
        for (size_t i = 0; i < k.text.size(); ++i)
            EXPECT_EQ(d.fg(5, static_cast<int>(i) + 1), k.colours[i] == 'h' ? 15 : 11) << k.text << " at " << i;
        EXPECT_EQ(d.screen().cursor_column(), static_cast<int>(k.text.size()) + 1) << k.text;
        EXPECT_EQ(d.screen().background(), 0) << "only the foreground changes";
    }
}

TEST(Drawing, TwoColouredPartsAlternateAndLeaveTheLastColour) {
    Drawn d;
    d.console.place_cursor(2, 1);
    write_two_coloured(d.console, {Colour::Red, Colour::LightCyan}, {"--", "name", "--"}, LineEnd::Yes);
    EXPECT_EQ(row_text(d.screen(), 2).substr(0, 8), "--name--");
    // The parts fill columns 1-2, 3-6 and 7-8, so columns 2, 3 and 7 catch a colour change that
    // comes too early or too late.
    EXPECT_EQ(d.fg(2, 2), 4);
    EXPECT_EQ(d.fg(2, 3), 11);
    EXPECT_EQ(d.fg(2, 7), 4);
    EXPECT_EQ(d.screen().foreground(), 4);
    EXPECT_EQ(d.screen().cursor_row(), 3);
}

TEST(Drawing, ShadowedBoxWithItsShadowRightAndBelow) {
    Drawn d;
    d.console.set_colours(Colour::White, Colour::Blue);
    d.console.clear_screen();
    draw_shadowed_box(d.console, {.top = 2, .left = 3, .inner_width = 4});
    // With left 3 and inner width 4 the frame spans columns 3 to 8. The shadow takes column 9 from
    // the second row down, and columns 5 to 9 below the frame.
    EXPECT_EQ(text_at(d.screen(), 2, 1, 10), "  █▀▀▀▀█  ");
    EXPECT_EQ(text_at(d.screen(), 3, 1, 10), "  █    █▒ ");
    EXPECT_EQ(text_at(d.screen(), 4, 1, 10), "  █▄▄▄▄█▒ ");
    EXPECT_EQ(text_at(d.screen(), 5, 1, 10), "    ▒▒▒▒▒ ");
    EXPECT_EQ(d.screen().at(3, 5), (Cell{' ', 8, 0, false})) << "the inside is blank in 8 on 0";
    EXPECT_EQ(d.screen().at(5, 6), (Cell{0xB1, 0, 1, false}));
    EXPECT_EQ(d.screen().cursor_row(), 6);
    EXPECT_EQ(d.screen().cursor_column(), 1);
    EXPECT_EQ(d.screen().foreground(), 0);
    EXPECT_EQ(d.screen().background(), 1);
}

TEST(Drawing, BoxOnTheBottomRowsNeverScrollsAndKeepsToTheScreen) {
    Drawn d;
    d.console.place_cursor(1, 1);
    // Any scroll would push this text off row 1.
    d.console.write("top row stays");
    // Frame to column 80: no room for the shadow column; its shadow row ends on row 25.
    draw_shadowed_box(d.console, {.top = 22, .left = 70, .inner_width = 9});
    EXPECT_EQ(text_at(d.screen(), 1, 1, 13), "top row stays");
    EXPECT_EQ(text_at(d.screen(), 23, 70, 11), "█         █");
    EXPECT_EQ(text_at(d.screen(), 25, 72, 9), "▒▒▒▒▒▒▒▒▒");
    EXPECT_EQ(d.screen().cursor_row(), 25);
}

}  // namespace
}  // namespace orvex
