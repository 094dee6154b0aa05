/*
 * Checks which keys the operation choice and the three name lines of folderops accept, and which
 * code each accepted key becomes. A table pairs a rule with one key and the expected result, and a
 * single test passes every row to accepted_key. No screen, files or running program are needed, so
 * a change to a rule shows up here by itself.
 */
#include "folderops/key_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvex::folderops {
namespace {

// A key is a number plus its kind: character 27 and extended 27 are different keys, and a rule may
// take one and refuse the other. An empty accepted means the key is refused.
struct Case {
    const char* what;
    const KeyRule* rule;
    Key key;
    std::optional<std::uint8_t> accepted;
};

// Rows on both sides of a limit pin it down: 8 and 26 pass as part of the range 8 to 27, while 1
// and 28 are refused.
const Case cases[] = {
    // The operation choice: R, D (either case) and Esc only.
    {"R passes", &choice_rule, Key::character('R'), 'R'},
    {"r becomes R", &choice_rule, Key::character('r'), 'R'},
    {"d becomes D", &choice_rule, Key::character('d'), 'D'},
    {"Esc passes", &choice_rule, Key::character(27), 27},
    {"extended 27 acts as Esc", &choice_rule, Key::extended(27), 27},
    {"other letters beep", &choice_rule, Key::character('x'), std::nullopt},
    {"Enter beeps at the choice", &choice_rule, Key::character(13), std::nullopt},
    {"F1 beeps", &choice_rule, Key::extended(scan::F1), std::nullopt},
    {"extended R scan code is not R", &choice_rule, Key::extended('R'), std::nullopt},
    // The name rules: digits, - and _, letters, and the codes 8-27 as a range.
    {"small letters become capitals", &old_name_rule, Key::character('a'), 'A'},
    {"z becomes Z", &new_name_rule, Key::character('z'), 'Z'},
    {"digits pass", &new_name_rule, Key::character('7'), '7'},
    {"- passes", &old_name_rule, Key::character('-'), '-'},
    {"_ passes", &delete_name_rule, Key::character('_'), '_'},
    {"Ctrl+I is in the range", &old_name_rule, Key::character(9), 9},
    {"Ctrl+Z is in the range", &new_name_rule, Key::character(26), 26},
    {"Backspace is in the range", &old_name_rule, Key::character(8), 8},
    {"Ctrl+A is below the range", &old_name_rule, Key::character(1), std::nullopt},
    {"Ctrl+\\ is above the range", &old_name_rule, Key::character(28), std::nullopt},
    {"a blank beeps", &old_name_rule, Key::character(' '), std::nullopt},
    {"a dot beeps", &new_name_rule, Key::character('.'), std::nullopt},
    {"a backslash beeps", &new_name_rule, Key::character('\\'), std::nullopt},
    {"code 200 beeps", &old_name_rule, Key::character(200), std::nullopt},
    {"arrows beep in the old name", &old_name_rule, Key::extended(scan::Left), std::nullopt},
    {"extended 27 beeps in the new name", &new_name_rule, Key::extended(27), std::nullopt},
    // The name to delete also takes the extended forms of Esc, Backspace and Enter.
    {"extended 27 is Esc to delete", &delete_name_rule, Key::extended(27), 27},
    {"extended 8 is Backspace to delete", &delete_name_rule, Key::extended(8), 8},
    {"extended 13 is Enter to delete", &delete_name_rule, Key::extended(13), 13},
    {"arrows beep to delete", &delete_name_rule, Key::extended(scan::Up), std::nullopt},
};

// EXPECT lets the loop go on after a failing row, so one run reports them all, each with its
// description and key.
TEST(KeyRules, AcceptedKeys) {
    for (const auto& c : cases)
        EXPECT_EQ(accepted_key(*c.rule, c.key), c.accepted) << c.what << " (" << describe_key(c.key) << ")";
}

}  // namespace
}  // namespace orvex::folderops
