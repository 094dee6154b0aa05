#pragma once
// Read line one key at a time, for programs on the one key loop: the loop brings each key and
// the entry echoes it, so a line typed in a program's stage never blocks inside a step.

#include <string>

#include "platform/keys/key.h"

namespace orvex {

class Console;

class LineEntry {
public:
    enum class Outcome {
        Editing,  // the entry waits for its next key
        Entered,  // Enter: the text is complete (Enter is not part of it)
    };

    // Typing echoed at the cursor in the current colours, Backspace rubs out the character
    // typed last, extended keys are ignored; every other character, control codes included,
    // is part of the text.
    Outcome take(Console& console, Key key);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace orvex
