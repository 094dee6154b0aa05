// The one key reader and dispatcher that every typed entry and menu key passes.

#include "platform/console/cp437.h"
#include "reportgen/layout.h"
#include "reportgen/screen_writes.h"
#include "reportgen/selection.h"
#include "reportgen/startup.h"

namespace orvex::reportgen {
namespace {

using namespace std::string_view_literals;

bool is_one_of(int stage, std::initializer_list<int> stages) {
    for (int s : stages)
        if (s == stage) return true;
    return false;
}

// The next issue brings Rapid-Scan and the help screens; until then the keys that call them
// are refused and the entry goes on where it was.
Result<void> not_yet_available(ReportProgram& p) {
    p.console().beep();
    take_next_key(p);
    return {};
}

Result<void> type_key(ReportProgram& p, std::uint8_t key) {
    EntryField& e = p.state.entry;
    Console& c = p.console();
    if (e.position >= e.maximum + 1) {
        c.beep();
        take_next_key(p);
        return {};
    }
    c.place_cursor(e.row, e.column, CursorShown::Yes);
    colours(c, 11, 0);
    write_char(c, static_cast<char>(key));
    colours(c, 15, 0);
    e.text.push_back(static_cast<char>(key));
    ++e.position;
    ++e.column;
    take_next_key(p);
    return {};
}

Result<void> backspace(ReportProgram& p) {
    EntryField& e = p.state.entry;
    Console& c = p.console();
    --e.position;
    --e.column;
    c.place_cursor(e.row, e.column, CursorShown::Yes);
    if (!e.text.empty()) e.text.pop_back();
    colours(c, 15, 0);
    c.write(" ");
    if (e.position <= 0) {
        c.beep();
        e.position = 1;
        ++e.column;  // the blank went to the column left of the entry
    }
    // The markers in front of the spacing and field number entries come back.
    if (p.state.input_stage == 6) {
        c.place_cursor(e.row, 73, CursorShown::Yes);
        colours(c, 7, 0);
        write_char(c, glyph::TriangleRight, LineEnd::Yes);
        foreground(c, 15);
    } else if (p.state.input_stage == 9) {
        colours(c, 15, 0);
        c.place_cursor(e.row, 47, CursorShown::Yes);
        write_char(c, glyph::TriangleRight, LineEnd::Yes);
    }
    take_next_key(p);
    return {};
}

}  // namespace

// Scan codes of the accepted extended keys: 27 Esc, 30 Alt-A, 16 Alt-Q, 73 PgUp, 81 PgDn,
// 80 Down, 72 Up.
const ReportKeyRule digits_rule{8, 27, "1234567890Hh"sv, "\x1b\x1e\x10"sv};
const ReportKeyRule menu_rule{8, 27, ""sv, "\x1b\x49\x51\x50\x48\x1e\x10"sv};
const ReportKeyRule text_rule{8, 127, ""sv, "\x1b\x49\x51\x1e"sv};

const ReportKeyRule& rule_for_stage(int input_stage) {
    if (is_one_of(input_stage, {10, 12, 13})) return text_rule;
    if (is_one_of(input_stage, {1, 2, 3, 4})) return menu_rule;
    return digits_rule;
}

std::optional<std::uint8_t> accept_report_key(const ReportKeyRule& rule, Key key) {
    if (key.is_extended()) {
        if (rule.accepted_extended_keys.find(static_cast<char>(key.scan)) == std::string_view::npos)
            return std::nullopt;
        return key.scan;
    }
    if (key.code >= rule.lowest && key.code <= rule.highest) return key.code;
    if (rule.valid_characters.find(static_cast<char>(key.code)) != std::string_view::npos)
        return key.code;
    return std::nullopt;
}

void take_next_key(ReportProgram& p) {
    p.console().place_cursor(p.state.entry.row, p.state.entry.column);
    p.state.resume = Resume::Entry;
}

void begin_entry(ReportProgram& p, int stage, int row, int column, int maximum) {
    p.state.entry = EntryField{"", 1, maximum, row, column};
    p.state.input_stage = stage;
    p.console().place_cursor(row, column, CursorShown::Yes);
    take_next_key(p);
}

Result<void> on_entry_key(ReportProgram& p, Key key) {
    auto accepted = accept_report_key(rule_for_stage(p.state.input_stage), key);
    if (!accepted) {
        p.console().beep();
        return {};  // still waiting in the same stage
    }
    p.state.last_key = *accepted;
    return dispatch_key(p, *accepted);
}

Result<void> dispatch_key(ReportProgram& p, std::uint8_t key) {
    const int stage = p.state.input_stage;
    const bool up_or_down = key == scan::PgDn || key == scan::Down || key == scan::PgUp || key == scan::Up;

    if (key == keycode::Backspace) return backspace(p);                          // row 1
    if (key == scan::AltA && is_one_of(stage, {6, 11, 12, 13})) {                 // row 2
        take_next_key(p);
        return {};
    }
    if ((key == 'H' || key == 'h') && stage == 11) {                              // row 3
        // Help screens go here with the next issue (then last key := empty).
        p.state.last_key = 0;
        return not_yet_available(p);
    }
    if (key == scan::AltA) return not_yet_available(p);                           // row 4: Rapid-Scan
    if (key == keycode::Enter && stage == 10) return show_layout_screen(p);       // row 5
    if (key == keycode::Enter && is_one_of(stage, {11, 12, 13}))                  // row 6
        return on_selection_enter(p);
    if (key == keycode::Enter && stage == 6) return on_spacing_entered(p);        // row 7
    if (key == keycode::Enter && stage == 9) return on_field_number_entered(p);   // row 8
    if (key == keycode::Esc) {                                                    // row 9
        start_over(p);
        return {};
    }
    if (up_or_down && stage == 1) return mark_condensed_print(p);                 // row 10
    if (up_or_down && stage == 2) return mark_regular_print(p);                   // row 11
    if (up_or_down && stage == 3) return mark_mail_format(p);                     // row 12
    if (up_or_down && stage == 4) return mark_business_format(p);                 // row 13
    if (key == keycode::Enter && is_one_of(stage, {1, 2, 3, 4}))                  // row 14
        return choose_marked_item(p);
    if (key == scan::AltQ) return not_yet_available(p);                           // row 15: help
    return type_key(p, key);                                                      // row 16
}

}  // namespace orvex::reportgen
