#pragma once
// The name entry of the three name prompts: up to 8 characters typed on row 23 from column 52,
// between the ► at column 51 and the ◄ at column 60.

#include <optional>
#include <string>

#include "folderops/key_rules.h"
#include "platform/console/console.h"

namespace orvex::folderops {

enum class NamePrompt { OldName, NewName, NameToDelete };

struct NameField {
    static constexpr int row = 23;
    static constexpr int first_column = 52;
    static constexpr int max_length = 8;

    std::string text;           // typed so far, letters as capitals
    int column = first_column;  // where the next character goes
    NamePrompt prompt = NamePrompt::OldName;
};

const KeyRule& rule_for(NamePrompt prompt);

// An empty field for the prompt, with the cursor shown at its first column.
NameField begin_name_field(Console& console, NamePrompt prompt);

enum class FieldOutcome {
    Editing,   // the field waits for its next key (cursor placed there)
    Complete,  // Enter on a non-empty field: the name is field.text
    Escape,    // Esc: the program ends (colours 15 on 1 already set)
};

// edit_name_field for one key; the loop brings the next key while the outcome is Editing.
FieldOutcome edit_name_field(Console& console, NameField& field, Key key);

}  // namespace orvex::folderops
