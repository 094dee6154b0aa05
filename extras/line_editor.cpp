/*
 * Prompts for one entry at a time in the message box and edits it on row 23. begin_stage draws the
 * prompt and the empty field and resets the entry; edit_entry then takes one key per call and
 * tells the caller whether to go on, use the text or leave. Everything that lasts between keys is
 * in the caller's EasyEntry, whose text, position and column must move together. list_place turns
 * the finished text of a number stage into a place.
 */
#include "extras/line_editor.h"

#include <cmath>

#include "platform/text/cp437.h"
#include "platform/numbers/dos_numbers.h"

namespace orvex::extras {

namespace {

// first_column is one right of marker_column. begin_stage passes the field widths 12 and 27 to
// name_field as literals, so a changed max_length has to be changed there too.
struct StageLayout {
    const char* prompt;
    int max_length;
    int first_column;
    int marker_column;  // the ► that Backspace puts back
};

StageLayout layout_of(EasyStage stage) {
    switch (stage) {
    case EasyStage::PlaceNumber: return {"Enter # for placement on list", 2, 16, 15};
    case EasyStage::ProgramFile: return {"Enter name....WITH extention ", 12, 4, 3};
    case EasyStage::UserName: return {"Enter YOUR...name for program", 27, 4, 3};
    case EasyStage::NumberToRun: break;
    }
    return {"  Enter # of program to run  ", 2, 16, 15};
}

const std::string marker_right(1, glyph::TriangleRight);
const std::string marker_left(1, glyph::TriangleLeft);

// The 29 blanks clear columns 3-31, exactly what the widest name field takes up (two markers and
// 27 blanks), so nothing of an earlier entry stays beside the short number field.
void number_field(Console& c) {
    c.place_cursor(23, 3);
    c.write_blanks(29);
    c.write("", LineEnd::Yes);
    c.place_cursor(23, 15);
    c.write(marker_right + "  " + marker_left);
}

void name_field(Console& c, int width) {
    c.place_cursor(23, 3);
    c.write(marker_right + repeat(' ', width) + marker_left);
}

}  // namespace

void begin_stage(Console& c, EasyEntry& entry, EasyStage stage) {
    if (stage == EasyStage::ProgramFile) {
        c.set_colours(Colour::White, Colour::Red);
        c.place_cursor(19, 25);
        c.write_line("Now TYPE in programs EXE or COM");
        c.set_colours(Colour::LightCyan, Colour::Black);
        c.place_cursor(23, 39);
        c.write_line("  Enter the programs MAIN file name  ");
    } else if (stage == EasyStage::UserName) {
        c.set_colours(Colour::White, Colour::Red);
        c.place_cursor(19, 25);
        c.write_line("Enter name YOU..want to call it");
        c.set_colours(Colour::White, Colour::Black);
        c.place_cursor(23, 39);
        c.write_line("Enter name you'll remember for progrm");
    }
    const StageLayout layout = layout_of(stage);
    c.set_colours(Colour::White, Colour::Black);
    c.place_cursor(22, 3);
    c.write_line(layout.prompt);
    switch (stage) {
    case EasyStage::PlaceNumber:
    case EasyStage::NumberToRun: number_field(c); break;
    case EasyStage::ProgramFile:
        name_field(c, 12);
        c.set_colours(Colour::Red, Colour::Black);
        // Starts at column 17, right after the ◄, and so also covers the ◄ a number field left at
        // column 18.
        c.write("Example:WS.EXE");
        break;
    case EasyStage::UserName:
        name_field(c, 27);
        c.write("", LineEnd::Yes);
        break;
    }
    // The entry is replaced whole below, so the place number has to be carried over or the later
    // stages would lose it.
    const int place = entry.place;
    entry = EasyEntry{stage, "", 1, layout.max_length, 23, layout.first_column, place};
    c.place_cursor(entry.row, entry.column, CursorShown::Yes);
}

EditOutcome edit_entry(Console& c, EasyEntry& entry, Key key) {
    if (key.is_extended() || key.code < keycode::Backspace || key.code > 127) {
        c.beep();
        return EditOutcome::Editing;  // the cursor has not moved
    }
    std::uint8_t code = key.code;
    if (code >= 'a' && code <= 'z') code = static_cast<std::uint8_t>(code - 32);
    switch (code) {
    // With "1" typed in a number field, position 2 and column 17 become 1 and 16, and the blank
    // erases the digit. With nothing typed they become 0 and 15, the blank erases the ► and the
    // marker write restores it.
    case keycode::Backspace: {
        --entry.position;
        --entry.column;
        if (!entry.text.empty()) entry.text.pop_back();
        c.place_cursor(entry.row, entry.column);
        c.write(" ");
        c.set_colours(Colour::White, Colour::Black);
        c.place_cursor(23, layout_of(entry.stage).marker_column);
        c.write(marker_right);
        if (entry.position == 0) {
            // The blank went over the ►, which is back: the entry stays empty.
            c.beep();
            entry.position = 1;
            ++entry.column;
        }
        break;
    }
    case keycode::Enter: return EditOutcome::Entered;
    case keycode::Esc: return EditOutcome::Escape;
    default:
        // position numbers the next character, so a two-character field is full at position 3.
        // Refusing here keeps the ◄ from being overwritten; Backspace and Enter have their own
        // cases and still work.
        if (entry.position == entry.max_length + 1) {
            c.beep();
            break;
        }
        c.set_colours(Colour::LightCyan, Colour::Black);
        c.place_cursor(entry.row, entry.column);
        c.write(std::string(1, static_cast<char>(code)));
        entry.text.push_back(static_cast<char>(code));
        ++entry.position;
        ++entry.column;
        break;
    }
    c.place_cursor(entry.row, entry.column, CursorShown::Yes);
    return EditOutcome::Editing;
}

// "10" gives 10, while "11" and "2.5" give 0. Places start at 1, so 0 cannot be mistaken for one,
// and the range test comes before the cast.
int list_place(std::string_view text) {
    double n = number_from_text(text);
    if (n < 1 || n > 10 || n != std::floor(n)) return 0;
    return static_cast<int>(n);
}

}  // namespace orvex::extras
