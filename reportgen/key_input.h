#pragma once
// The one key reader and dispatcher: every typed entry and every menu key of the input stages
// passes `read_report_key` with the rule of the stage, then `dispatch_key`.

#include <cstdint>
#include <optional>
#include <string_view>

#include "reportgen/report_program.h"

namespace orvex::reportgen {

// Which keys an input stage accepts: plain codes from lowest to highest, the valid
// characters, and the extended keys whose scan codes are listed.
struct ReportKeyRule {
    std::uint8_t lowest = 0;
    std::uint8_t highest = 0;
    std::string_view valid_characters;
    std::string_view accepted_extended_keys;  // scan codes as characters
};

extern const ReportKeyRule digits_rule;
extern const ReportKeyRule menu_rule;
extern const ReportKeyRule text_rule;

const ReportKeyRule& rule_for_stage(InputStage stage);

// read_report_key's test of one key: the character it stands for (an extended key stands for
// the character of its scan code), or nullopt when the rule refuses it (the caller beeps).
std::optional<std::uint8_t> accept_report_key(const ReportKeyRule& rule, Key key);

// take_next_key: place the cursor at the entry and wait for the next key of `input_stage`
// (sets resume = Entry). on_entry_key runs read_report_key's rule, then dispatch_key.
void take_next_key(ReportProgram& p);
Result<void> on_entry_key(ReportProgram& p, Key key);
Result<void> dispatch_key(ReportProgram& p, std::uint8_t key);

// Sets up the EntryField and input stage, places the cursor (shown) and takes the next key.
void begin_entry(ReportProgram& p, InputStage stage, int row, int column, int maximum);

}  // namespace orvex::reportgen
