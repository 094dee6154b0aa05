// The one key reader and dispatcher that every typed entry and menu key passes.

#include "reportgen/key_input.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/text/cp437.h"
#include "reportgen/entry_keys.h"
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
    colours(c, Colour::LightCyan, Colour::Black);
    write_char(c, static_cast<char>(key));
    colours(c, Colour::White, Colour::Black);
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
    colours(c, Colour::White, Colour::Black);
    c.write(" ");
    if (e.position <= 0) {
        c.beep();
        e.position = 1;
        ++e.column;  // the blank went to the column left of the entry
    }
    // The markers in front of the spacing and field number entries come back.
    if (p.state.input_stage == Spacing) {
        c.place_cursor(e.row, 73, CursorShown::Yes);
        colours(c, Colour::LightGrey, Colour::Black);
        write_char(c, glyph::TriangleRight, LineEnd::Yes);
        foreground(c, Colour::White);
    } else if (p.state.input_stage == FieldNumber) {
        colours(c, Colour::White, Colour::Black);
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

// The keys of a dispatch row, as dispatch_key sees them: a character, or the scan code of an
// extended key standing for the character of that code (Alt-A is 30, PgUp is 73).
class KeySet {
public:
    constexpr KeySet() = default;  // every key
    constexpr KeySet(std::initializer_list<std::uint8_t> keys) {
        for (std::uint8_t k : keys) keys_[count_++] = k;
    }
    constexpr bool has(std::uint8_t key) const {
        if (count_ == 0) return true;
        for (std::size_t i = 0; i < count_; ++i)
            if (static_cast<std::uint8_t>(keys_[i]) == key) return true;
        return false;
    }
    constexpr std::string_view text() const { return {keys_.data(), count_}; }

private:
    std::array<char, 8> keys_{};
    std::size_t count_ = 0;
};

constexpr KeySet every_key{};
constexpr KeySet up_or_down{scan::PgDn, scan::Down, scan::PgUp, scan::Up};

// One row of dispatch_key: the keys it takes, the stages it applies to, and what it does.
struct DispatchRow {
    KeySet keys;
    StageSet stages;
    Result<void> (*action)(ReportProgram& p, std::uint8_t key);
};

Result<void> rub_out(ReportProgram& p, std::uint8_t) { return backspace(p); }
Result<void> ignore(ReportProgram& p, std::uint8_t) {
    take_next_key(p);
    return {};
}
Result<void> selection_help(ReportProgram& p, std::uint8_t) {
    p.state.last_key = 0;
    show_help(p, Resume::Entry);
    return {};
}
Result<void> rapid_scan(ReportProgram& p, std::uint8_t) {
    start_rapid_scan(p);  // then the stage's rows are drawn again and it goes on
    return {};
}
Result<void> heading_entered(ReportProgram& p, std::uint8_t) { return show_layout_screen(p); }
Result<void> selection_entered(ReportProgram& p, std::uint8_t) { return on_selection_enter(p); }
Result<void> spacing_entered(ReportProgram& p, std::uint8_t) { return on_spacing_entered(p); }
Result<void> field_number_entered(ReportProgram& p, std::uint8_t) { return on_field_number_entered(p); }
Result<void> begin_again(ReportProgram& p, std::uint8_t) {
    start_over(p);
    return {};
}
Result<void> to_condensed(ReportProgram& p, std::uint8_t) { return mark_condensed_print(p); }
Result<void> to_regular(ReportProgram& p, std::uint8_t) { return mark_regular_print(p); }
Result<void> to_mail(ReportProgram& p, std::uint8_t) { return mark_mail_format(p); }
Result<void> to_business(ReportProgram& p, std::uint8_t) { return mark_business_format(p); }
Result<void> choose_item(ReportProgram& p, std::uint8_t) { return choose_marked_item(p); }
Result<void> help(ReportProgram& p, std::uint8_t) {
    show_help(p, Resume::Entry);
    return {};
}

constexpr StageSet menus = stages({RegularMarked, CondensedMarked, BusinessMarked, MailMarked});
constexpr StageSet selection_entries = stages({SelectField, LowValue, HighValue});

// The rows are tried in this order, and the first whose key and stage match is done: Alt-A is
// ignored in the spacing and selection entries before the row that scans, and an up or down
// key only toggles between the two items of one menu. A key that reaches the last row in a
// menu stage (Tab, say) is typed at the entry position the heading left over.
// clang-format off
constexpr DispatchRow dispatch_rows[] = {
    {{keycode::Backspace}, any_stage,                                            rub_out},
    {{scan::AltA},         stages({Spacing, SelectField, LowValue, HighValue}), ignore},
    {{'H', 'h'},           stages({SelectField}),                                selection_help},
    {{scan::AltA},         any_stage,                                            rapid_scan},
    {{keycode::Enter},     stages({Heading}),                                    heading_entered},
    {{keycode::Enter},     selection_entries,                                    selection_entered},
    {{keycode::Enter},     stages({Spacing}),                                    spacing_entered},
    {{keycode::Enter},     stages({FieldNumber}),                                field_number_entered},
    {{keycode::Esc},       any_stage,                                            begin_again},
    {up_or_down,           stages({RegularMarked}),                              to_condensed},
    {up_or_down,           stages({CondensedMarked}),                            to_regular},
    {up_or_down,           stages({BusinessMarked}),                             to_mail},
    {up_or_down,           stages({MailMarked}),                                 to_business},
    {{keycode::Enter},     menus,                                                choose_item},
    {{scan::AltQ},         any_stage,                                            help},
    {every_key,            any_stage,                                            type_key},
};

// clang-format on

// The first row whose key and stage match; the last row takes every key.
const DispatchRow& row_for(InputStage stage, std::uint8_t key) {
    for (const DispatchRow& row : dispatch_rows)
        if (in(row.stages, stage) && row.keys.has(key)) return row;
    return std::end(dispatch_rows)[-1];
}

// The extended keys each rule accepts, by the code they stand for: Esc (27, also what the
// scan code 27 stands for), Alt-A, Alt-Q and the up and down keys.
constexpr KeySet digits_extended{keycode::Esc, scan::AltA, scan::AltQ};
constexpr KeySet menu_extended{keycode::Esc, scan::PgUp, scan::PgDn, scan::Down, scan::Up, scan::AltA, scan::AltQ};
constexpr KeySet text_extended{keycode::Esc, scan::PgUp, scan::PgDn, scan::AltA};

}  // namespace

const ReportKeyRule digits_rule{keycode::Backspace, keycode::Esc, "1234567890Hh"sv, digits_extended.text()};
const ReportKeyRule menu_rule{keycode::Backspace, keycode::Esc, ""sv, menu_extended.text()};
const ReportKeyRule text_rule{keycode::Backspace, 127, ""sv, text_extended.text()};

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

bool typed_into_entry(InputStage stage, std::uint8_t ch) {
    return accept_report_key(rule_for_stage(stage), Key::character(ch)) && row_for(stage, ch).action == type_key;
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
    return row_for(p.state.input_stage, key).action(p, key);
}

}  // namespace orvex::reportgen
