#pragma once
// The spine: start, the two opening questions, the heading, the key reader and dispatcher.

#include <cstdint>
#include <optional>
#include <string_view>

#include "reportgen/report_program.h"

namespace orvex::reportgen {

// Start: close all, reset every variable, load the folder, draw the first question.
Result<void> start(ReportProgram& p);
// start_over: close all files, reset all variables and go on at Start.
void start_over(ReportProgram& p);

Result<void> on_first_question_key(ReportProgram& p, Key key);
Result<void> on_order_question_key(ReportProgram& p, Key key);
// A load failure at start-up is on row 25: the next key ends the program.
Result<void> on_startup_failed_key(ReportProgram& p, Key key);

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

const ReportKeyRule& rule_for_stage(int input_stage);

// read_report_key's test of one key: the character it stands for (an extended key stands for
// the character of its scan code), or nullopt when the rule refuses it (the caller beeps).
std::optional<std::uint8_t> accept_report_key(const ReportKeyRule& rule, Key key);

// take_next_key: place the cursor at the entry and wait for the next key of `input_stage`
// (sets resume = Entry). on_entry_key runs read_report_key's rule, then dispatch_key.
void take_next_key(ReportProgram& p);
Result<void> on_entry_key(ReportProgram& p, Key key);
Result<void> dispatch_key(ReportProgram& p, std::uint8_t key);

// Sets up the EntryField and input stage, places the cursor (shown) and takes the next key.
void begin_entry(ReportProgram& p, int stage, int row, int column, int maximum);

// load_header_names: header names 1..20 from the header record, 21 := "DATE      ".
Result<void> load_header_names(ReportProgram& p);

}  // namespace orvex::reportgen
