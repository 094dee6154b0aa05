#pragma once
// Which keys a prompt accepts. Every prompt of folderops filters its keys through one KeyRule:
// a refused key beeps and the prompt waits again, so nothing else ever sees it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/console/console.h"
#include "platform/keys/key.h"

namespace orvex::folderops {

struct KeyRule {
    int lowest = 0;  // plain codes lowest..highest pass as a range
    int highest = 0;
    std::string_view valid;          // plain characters that pass besides the range
    std::string_view extended_keys;  // scan codes of the extended keys that pass, as characters
};

// The codes 8-27 pass the name rules as a range: Backspace, Enter and Esc act in the field and
// the rest of that range is taken as a name character, which the file system later refuses.
inline constexpr KeyRule choice_rule{27, 27, "RrDd", "\x1b"};
inline constexpr KeyRule old_name_rule{8, 27, "1234567890-_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", ""};
inline constexpr KeyRule new_name_rule{8, 27, "1234567890_-ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", ""};
inline constexpr KeyRule delete_name_rule{
    8, 27, "1234567890_-ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", "\x1b\x08\x0d"};

// The character the rule makes of a key: a plain key's character (a-z as capitals), or an
// accepted extended key's scan code. nullopt for a refused key.
std::optional<std::uint8_t> accepted_key(const KeyRule& rule, Key key);

// accepted_key, beeping at a refused key. The caller's prompt then simply waits for the next
// key: the one loop does the waiting, never this function.
std::optional<std::uint8_t> read_accepted_key(Console& console, const KeyRule& rule, Key key);

}  // namespace orvex::folderops
