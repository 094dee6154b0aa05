// The one key reader and dispatcher that every typed entry and menu key passes.

#include "reportgen/key_input.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/text/cp437.h"
#include "reportgen/help.h"
#include "reportgen/design/design.h"
#include "reportgen/design/rapid_scan.h"
#include "reportgen/screen_writes.h"
#include "reportgen/selection/selection.h"
#include "reportgen/startup.h"

namespace orvex::reportgen {
namespace {

using namespace std::string_view_literals;

using enum InputStage;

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
    if (p.state.input_stage == Spacing) {
        c.place_cursor(e.row, 73, CursorShown::Yes);
        colours(c, 7, 0);
        write_char(c, glyph::TriangleRight, LineEnd::Yes);
        foreground(c, 15);
    } else if (p.state.input_stage == FieldNumber) {
        colours(c, 15, 0);
        c.place_cursor(e.row, 47, CursorShown::Yes);
        write_char(c, glyph::TriangleRight, LineEnd::Yes);
    }
    take_next_key(p);
    return {};
}

// The stages a dispatch row applies to, as one bit per stage number.
using StageSet = std::uint32_t;
constexpr StageSet any_stage = ~StageSet{0};
constexpr StageSet stages(std::initializer_list<InputStage> list) {
    StageSet set = 0;
    for (InputStage s : list) set |= StageSet{1} << std::to_underlying(s);
    return set;
}
constexpr bool in(StageSet set, InputStage s) { return (set >> std::to_underlying(s)) & 1; }

// One row of dispatch_key: the key codes it takes (empty: any key), the stages it applies to,
// and what it does.
struct DispatchRow {
    std::string_view keys;
    StageSet stages;
    Result<void> (*action)(ReportProgram& p, std::uint8_t key);
};

constexpr std::string_view up_or_down_keys = "\x51\x50\x49\x48"sv;  // PgDn, Down, PgUp, Up

// The rows are tried in this order, and the first whose key and stage match is done: Alt-A is
// ignored in the spacing and selection entries before the row that scans, and an up or down
// key only toggles between the two items of one menu. A key that reaches the last row in a
// menu stage (Tab, say) is typed at the entry position the heading left over.
constexpr DispatchRow dispatch_rows[] = {
    /*  1 */ {"\x08"sv, any_stage, [](ReportProgram& p, std::uint8_t) { return backspace(p); }},
    /*  2 */
    {"\x1e"sv,
     stages({Spacing, SelectField, LowValue, HighValue}),
     [](ReportProgram& p, std::uint8_t) -> Result<void> {
         take_next_key(p);
         return {};
     }},
    /*  3 */
    {"Hh"sv,
     stages({SelectField}),
     [](ReportProgram& p, std::uint8_t) -> Result<void> {
         p.state.last_key = 0;
         show_help(p, Resume::Entry);
         return {};
     }},
    /*  4 */
    {"\x1e"sv,
     any_stage,
     [](ReportProgram& p, std::uint8_t) -> Result<void> {
         start_rapid_scan(p);  // then the stage's rows are drawn again and it goes on
         return {};
     }},
    /*  5 */ {"\r"sv, stages({Heading}), [](ReportProgram& p, std::uint8_t) { return show_layout_screen(p); }},
    /*  6 */
    {"\r"sv,
     stages({SelectField, LowValue, HighValue}),
     [](ReportProgram& p, std::uint8_t) { return on_selection_enter(p); }},
    /*  7 */ {"\r"sv, stages({Spacing}), [](ReportProgram& p, std::uint8_t) { return on_spacing_entered(p); }},
    /*  8 */ {"\r"sv, stages({FieldNumber}), [](ReportProgram& p, std::uint8_t) { return on_field_number_entered(p); }},
    /*  9 */
    {"\x1b"sv,
     any_stage,
     [](ReportProgram& p, std::uint8_t) -> Result<void> {
         start_over(p);
         return {};
     }},
    /* 10 */
    {up_or_down_keys, stages({RegularMarked}), [](ReportProgram& p, std::uint8_t) { return mark_condensed_print(p); }},
    /* 11 */
    {up_or_down_keys, stages({CondensedMarked}), [](ReportProgram& p, std::uint8_t) { return mark_regular_print(p); }},
    /* 12 */
    {up_or_down_keys, stages({BusinessMarked}), [](ReportProgram& p, std::uint8_t) { return mark_mail_format(p); }},
    /* 13 */
    {up_or_down_keys, stages({MailMarked}), [](ReportProgram& p, std::uint8_t) { return mark_business_format(p); }},
    /* 14 */
    {"\r"sv,
     stages({RegularMarked, CondensedMarked, BusinessMarked, MailMarked}),
     [](ReportProgram& p, std::uint8_t) { return choose_marked_item(p); }},
    /* 15 */
    {"\x10"sv,
     any_stage,
     [](ReportProgram& p, std::uint8_t) -> Result<void> {
         show_help(p, Resume::Entry);
         return {};
     }},
    /* 16 */ {""sv, any_stage, type_key},
};

}  // namespace

// Scan codes of the accepted extended keys: 27 Esc, 30 Alt-A, 16 Alt-Q, 73 PgUp, 81 PgDn,
// 80 Down, 72 Up.
const ReportKeyRule digits_rule{8, 27, "1234567890Hh"sv, "\x1b\x1e\x10"sv};
const ReportKeyRule menu_rule{8, 27, ""sv, "\x1b\x49\x51\x50\x48\x1e\x10"sv};
const ReportKeyRule text_rule{8, 127, ""sv, "\x1b\x49\x51\x1e"sv};

const ReportKeyRule& rule_for_stage(InputStage stage) {
    if (in(stages({Heading, LowValue, HighValue}), stage)) return text_rule;
    if (is_menu_stage(stage)) return menu_rule;
    return digits_rule;
}

std::optional<std::uint8_t> accept_report_key(const ReportKeyRule& rule, Key key) {
    if (key.is_extended()) {
        if (rule.accepted_extended_keys.find(static_cast<char>(key.scan)) == std::string_view::npos)
            return std::nullopt;
        return key.scan;
    }
    if (key.code >= rule.lowest && key.code <= rule.highest) return key.code;
    if (rule.valid_characters.find(static_cast<char>(key.code)) != std::string_view::npos) return key.code;
    return std::nullopt;
}

void take_next_key(ReportProgram& p) {
    p.console().place_cursor(p.state.entry.row, p.state.entry.column);
    p.state.resume = Resume::Entry;
}

void begin_entry(ReportProgram& p, InputStage stage, int row, int column, int maximum) {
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
    const InputStage stage = p.state.input_stage;
    for (const DispatchRow& row : dispatch_rows) {
        if (!in(row.stages, stage)) continue;
        if (!row.keys.empty() && row.keys.find(static_cast<char>(key)) == std::string_view::npos) continue;
        return row.action(p, key);
    }
    return type_key(p, key);  // not reached: the last row takes every key
}

}  // namespace orvex::reportgen
