#include "platform/console/headless_console.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/console/line_entry.h"
#include "platform/text/cp437.h"
#include "tests/support/golden.h"

namespace orvex {
namespace {

TEST(KeyScript, ParsesNamedKeys) {
    auto script = KeyScript::parse("aB{Enter}{Esc}{PgUp}{Alt-A}{Alt-Q}{Ctrl-I}{F1}{F12}{#200}{{{poll:Esc}");
    std::vector<Key> keys;
    for (auto& item : script.items_) keys.push_back(item.key);
    std::vector<Key> expected = {
        Key::character('a'),
        Key::character('B'),
        Key::character(13),
        Key::character(27),
        Key::extended(scan::PgUp),
        Key::extended(30),
        Key::extended(16),
        Key::character(9),
        Key::extended(59),
        Key::extended(134),
        Key::character(200),
        Key::character('{'),
        Key::character(27),
    };
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(script.items_.back().offered_to_polls);
}

TEST(HeadlessConsole, PollsSeeOnlyPollKeys) {
    HeadlessDevice device(KeyScript::parse("x{poll:Esc}"));
    FixedClock clock({2026, 12, 22, 14, 30, 0});
    Console console(device, clock);
    EXPECT_EQ(console.read_key(), std::nullopt) << "a waiting key is not typeahead for polls";
    EXPECT_EQ(console.wait_key(), Key::character('x'));
    // With x taken, the poll key is next and a poll may have it. The order of these calls matters,
    // as each key taken moves the script on.
    EXPECT_EQ(console.read_key(), Key::character(27));
    EXPECT_EQ(console.wait_key(), std::nullopt) << "script run out ends the input";
    EXPECT_EQ(console.date_text(), "12-22-2026");
    EXPECT_EQ(console.time_text(), "14:30:00");
}

// A line typed as a program's stage takes it, one key per step: typing echoed at the cursor,
// Backspace edits, Enter ends (not part of the text), then a line end unless asked for none.
std::optional<std::string> read_line(Console& console, LineEnd line_end = LineEnd::Yes) {
    LineEntry entry;
    for (;;) {
        auto key = console.wait_key();
        if (!key) return std::nullopt;
        if (entry.take(console, *key) == LineEntry::Outcome::Entered) break;
    }
    if (line_end == LineEnd::Yes) console.write_line("");
    return entry.text();
}

TEST(HeadlessConsole, ReadLineEchoesAndEdits) {
    HeadlessDevice device(KeyScript::parse("abx{BS}c{Enter}"));
    FixedClock clock({});
    Console console(device, clock);
    console.place_cursor(5, 10);
    EXPECT_EQ(read_line(console), "abc");
    EXPECT_EQ(testing::text_at(console.screen(), 5, 10, 4), "abc ");
    EXPECT_EQ(console.screen().cursor_row(), 6);
}

// Typing that reaches column 80 and goes on: Backspace rubs out the character typed last,
// whether it sits under the cursor (column 80 just filled) or at the end of the row above,
// and the next character typed takes its place.
TEST(HeadlessConsole, ReadLineBackspaceAtTheRightEdge) {
    struct Case {
        const char* keys;
        const char* text;
        const char* row5_end;
        const char* row6_start;
    };
    const Case cases[] = {
        {"ab{BS}{Enter}", "a", "az", "  "},
        {"abc{BS}{BS}{Enter}", "a", "az", "  "},
        {"abcd{BS}{BS}{Enter}", "ab", "ab", "z "},
    };
    for (const auto& c : cases) {
        HeadlessDevice device(KeyScript::parse(c.keys));
        FixedClock clock({});
        Console console(device, clock);
        console.place_cursor(5, 79);
        EXPECT_EQ(read_line(console, LineEnd::No), c.text) << c.keys;
        console.write("z");
        EXPECT_EQ(testing::text_at(console.screen(), 5, 79, 2), c.row5_end) << c.keys;
        EXPECT_EQ(testing::text_at(console.screen(), 6, 1, 2), c.row6_start) << c.keys;
    }
}

TEST(HeadlessConsole, PictureShowsGlyphsAndColours) {
    HeadlessDevice device;
    FixedClock clock({});
    Console console(device, clock);
    console.set_colours(Colour::White, Colour::Blue, Colour::Blue);
    console.clear_screen();
    console.set_colours(Colour::DarkGrey, Colour::Black);
    console.place_cursor(12, 21, CursorShown::No);
    console.write(glyph::FullBlock + repeat(glyph::UpperHalfBlock, 38) + glyph::FullBlock, LineEnd::Yes);
    console.set_colours(blinking(Colour::Yellow), Colour::Black);
    console.place_cursor(13, 21);
    console.write("\x10\x11\x18\x01", LineEnd::No);
    EXPECT_SCREEN(console.screen(), "platform/picture_sample");
    for (int code = 0; code < 256; ++code) {
        char32_t g = cp437_to_unicode(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(g >= 32) << "code " << code << " must not reach the terminal as a control";
        if (code >= 1) { EXPECT_EQ(unicode_to_cp437(g), code) << code; }
        char a = cp437_to_ascii(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(a >= 32 && a < 127) << code;
    }
}

// Where the terminal takes no UTF-8: box lines as + - |, blocks as #, shades as :, arrows as
// > < ^ v, and each stand-in pointing the way its glyph points.
TEST(Cp437, AsciiStandIns) {
    const std::pair<int, char> cases[] = {
        {0xC4, '-'}, {0xCD, '-'}, {0xB3, '|'}, {0xBA, '|'}, {0xC9, '+'}, {0xDA, '+'}, {0xC5, '+'}, {0xB9, '+'},
        {0xDB, '#'}, {0xDC, '#'}, {0xDF, '#'}, {0xDD, '#'}, {0xB0, ':'}, {0xB1, ':'}, {0xB2, ':'}, {0x10, '>'},
        {0x11, '<'}, {0x18, '^'}, {0x19, 'v'}, {0x1A, '>'}, {0x1B, '<'}, {0x1E, '^'}, {0x1F, 'v'}, {0xAE, '<'},
        {0xAF, '>'}, {0xF2, '>'}, {0xF3, '<'}, {0x00, ' '}, {'A', 'A'},
    };
    for (auto [code, want] : cases) EXPECT_EQ(cp437_to_ascii(static_cast<std::uint8_t>(code)), want) << "code " << code;
}

}  // namespace
}  // namespace orvex
