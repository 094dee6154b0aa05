/*
 * Edits a folder name one key at a time. begin_name_field makes an empty field; edit_name_field
 * then filters each key by the prompt's rule, changes text and screen together and reports whether
 * the name is finished. Between keys, column is 52 plus the length of text, so the cursor stands
 * where the next character goes.
 */
#include "folderops/name_field.h"

#include "platform/text/cp437.h"
#include "platform/console/drawing.h"

namespace orvex::folderops {

const KeyRule& rule_for(NamePrompt prompt) {
    switch (prompt) {
    case NamePrompt::OldName: return old_name_rule;
    case NamePrompt::NewName: return new_name_rule;
    case NamePrompt::NameToDelete: break;
    }
    return delete_name_rule;
}

namespace {

void await_next_key(Console& console, const NameField& field) {
    console.place_cursor(NameField::row, field.column, CursorShown::Yes);
}

void back_space(Console& console, NameField& field) {
    // With AB typed, column 54 becomes 53 and the B is dropped and blanked. On an empty field
    // column drops to 51, which the branch below undoes.
    --field.column;
    if (!field.text.empty()) field.text.pop_back();
    console.place_cursor(NameField::row, field.column);
    console.write(" ");
    if (field.column == NameField::first_column - 1) {
        // The blank just went over the ►: put it back and stay at the first column.
        console.place_cursor(NameField::row, NameField::first_column - 1, CursorShown::No);
        console.set_colours(Colour::White);
        write_char(console, glyph::TriangleRight, LineEnd::Yes);
        console.beep();
        field.column = NameField::first_column;
    }
}

}  // namespace

NameField begin_name_field(Console& console, NamePrompt prompt) {
    NameField field;
    field.prompt = prompt;
    await_next_key(console, field);
    return field;
}

FieldOutcome edit_name_field(Console& console, NameField& field, Key key) {
    auto accepted = read_accepted_key(console, rule_for(field.prompt), key);
    if (!accepted) return FieldOutcome::Editing;  // the cursor has not moved
    switch (*accepted) {
    case keycode::Backspace: back_space(console, field); break;
    case keycode::Enter:
        // An empty name is not let through: Enter beeps and editing goes on at column 52.
        if (!field.text.empty()) return FieldOutcome::Complete;
        console.beep();
        field.text.clear();
        field.column = NameField::first_column;
        break;
    case keycode::Esc: console.set_colours(Colour::White, Colour::Blue); return FieldOutcome::Escape;
    default:
        // Eight characters fill columns 52 to 59; a ninth would overwrite the ◄ at 60.
        if (static_cast<int>(field.text.size()) == NameField::max_length) {
            console.beep();
            break;
        }
        write_char(console, static_cast<char>(*accepted));
        field.text.push_back(static_cast<char>(*accepted));
        ++field.column;
        break;
    }
    await_next_key(console, field);
    return FieldOutcome::Editing;
}

}  // namespace orvex::folderops
