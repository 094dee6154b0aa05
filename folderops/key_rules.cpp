/*
 * Turns a key into the single code a prompt works with, or refuses it, testing extended keys and
 * plain characters against separate parts of the rule.
 */
#include "folderops/key_rules.h"

namespace orvex::folderops {

std::optional<std::uint8_t> accepted_key(const KeyRule& rule, Key key) {
    if (key.is_extended()) {
        if (rule.extended_keys.find(static_cast<char>(key.scan)) == std::string_view::npos) return std::nullopt;
        // Callers cannot tell this from a plain code: under delete_name_rule the extended scan
        // code 0x08 comes back as 8, just as plain code 8 does.
        return key.scan;
    }
    std::uint8_t code = key.code;
    bool in_range = rule.lowest <= code && code <= rule.highest;
    bool listed = !rule.valid.empty() && rule.valid.find(static_cast<char>(code)) != std::string_view::npos;
    if (!in_range && !listed) return std::nullopt;
    // 'r' (114) becomes 'R' (82), so callers need to compare with capitals only.
    if (code >= 'a' && code <= 'z') code = static_cast<std::uint8_t>(code - 32);
    return code;
}

std::optional<std::uint8_t> read_accepted_key(Console& console, const KeyRule& rule, Key key) {
    auto accepted = accepted_key(rule, key);
    if (!accepted) console.beep();
    return accepted;
}

}  // namespace orvex::folderops
