// keyview: shows every key as the programs will see it, one key a line ("0 73 PgUp", "65 A",
// "27 Esc"), so a user can check what their terminal sends. Two Esc in a row end it.

#include <cstdio>
#include <deque>
#include <iostream>
#include <string>

#include "platform/command_line.h"
#include "platform/console/clock.h"
#include "platform/console/console.h"
#include "platform/text/cp437.h"
#include "platform/program_loop.h"
#include "platform/terminal/terminal_device.h"

namespace orvex {
namespace {

// Holds the lines on show and whether the last key was Esc. The constructor draws the two heading
// rows once; after that a key rewrites only the rows from first_row down.
class KeyView {
public:
    explicit KeyView(Console& console) : console_(console) { draw_frame(); }

    Wants wants() const { return ended_ ? Wants::End : Wants::Key; }

    // A call without a key changes nothing, so it does not come between two Esc.
    Result<void> step(std::optional<Key> key) {
        if (!key) return {};
        // Worked out before last_was_esc_ is overwritten: Esc, A, Esc goes on, Esc, Esc ends. The
        // second Esc is still added to the list.
        ended_ = key->is(keycode::Esc) && last_was_esc_;
        last_was_esc_ = key->is(keycode::Esc);
        add_line(describe_key(*key));
        return {};
    }

    // The error itself is dropped; from here on wants() answers End.
    void handle_error(DosError) { ended_ = true; }

private:
    static constexpr int first_row = 3;
    // Both end rows count: with 25 rows this is 25 - 3 + 1 = 23 lines.
    static constexpr int lines_shown = Screen::rows - first_row + 1;

    void draw_frame() {
        console_.set_colours(Colour::LightGrey, Colour::Black, Colour::Black);
        console_.clear_screen();
        console_.place_cursor(1, 1, CursorShown::No);
        console_.set_colours(Colour::Black, Colour::LightGrey);
        std::string title = " keyview: every key as the programs see it. Press Esc twice to end.";
        // Filled to the full width so that the reversed colours cover the whole row.
        title.resize(Screen::columns, ' ');
        console_.write(title);
        console_.set_colours(Colour::LightGrey, Colour::Black);
        console_.place_cursor(2, 1);
        console_.write(repeat(glyph::BoxHorizontal, Screen::columns));
    }

    // The newest key goes at the bottom; older ones move up and off the top.
    void add_line(const std::string& utf8_text) {
        // Converted before it is stored, so that one byte is one screen column and the resize
        // below pads by columns.
        lines_.push_back(to_cp437(utf8_text));
        if (static_cast<int>(lines_.size()) > lines_shown) lines_.pop_front();
        // All rows are written again, since each line moves when the oldest drops off. The padding
        // wipes what a longer line left, and rows the list does not reach yet become blank.
        for (int i = 0; i < lines_shown; ++i) {
            console_.place_cursor(first_row + i, 1);
            std::string line = i < static_cast<int>(lines_.size()) ? lines_[i] : std::string();
            line.resize(Screen::columns, ' ');
            console_.write(line);
        }
    }

    // describe_key names a character by its glyph in UTF-8; the screen holds code page 437.
    static std::string to_cp437(const std::string& utf8) {
        std::string out;
        for (size_t i = 0; i < utf8.size();) {
            const auto b = static_cast<unsigned char>(utf8[i]);
            const size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            // The lead byte gives its low bits, the others six each: for 0xC3 0xA9, 0xC3 & 0x1F =
            // 3 and (3 << 6) | 0x29 = 0xE9.
            char32_t cp = len == 1 ? b : b & (0x7F >> len);
            for (size_t k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
            i += len;
            const auto code = unicode_to_cp437(cp);
            out += code ? static_cast<char>(*code) : '?';
        }
        return out;
    }

    Console& console_;
    std::deque<std::string> lines_;
    bool last_was_esc_ = false;
    bool ended_ = false;
};

constexpr Setting settings[] = {Setting::EscDelay};

constexpr ProgramText program{
    .name = "keyview",
    .purpose =
        "Shows every key as the Orvex programs see it, one key a line (\"0 73 PgUp\",\n"
        "\"65 A\", \"27 Esc\"), to check what a terminal sends. Two Esc in a row end it.",
    .start = "Start it anywhere, on the terminal to be checked (at least 80x25).",
    .settings = settings,
    .printing = "It prints nothing.",
};

}  // namespace
}  // namespace orvex

int main(int argc, char** argv) {
    using namespace orvex;
    const auto command_line = read_command_line(program, argc, argv, std::cout, std::cerr);
    if (command_line.exit_status) return *command_line.exit_status;
    auto terminal = TerminalDevice::open();
    if (!terminal) {
        std::fprintf(stderr, "keyview: no terminal to run on (%s)\n", std::string(describe(terminal.error())).c_str());
        return 1;
    }
    // Locals are destroyed in reverse order: the view, which refers to the console, goes first and
    // the terminal last.
    LocalClock clock;
    Console console(**terminal, clock);
    KeyView view(console);
    run_program(view, console);
    return 0;
}
