// The criteria dialogue: what the field number, the low value and the high value of a
// criterion do once Enter has ended them, and the answer to "another?".

#include "reportgen/selection/criteria_dialogue.h"

#include <algorithm>

#include "folderstore/folder_layout.h"
#include "platform/numbers/dos_numbers.h"
#include "reportgen/key_input.h"
#include "reportgen/records/record_match.h"
#include "reportgen/selection/selection.h"

namespace orvex::reportgen {

namespace {

Criterion& current(ReportProgram& p) {
    Selection& s = p.state.selection;
    return s.criteria[std::clamp(s.criterion_number, 1, last_criterion)];
}

// The width of the criterion's field as CT2 gives it (10 for the date area).
int criterion_width(const ReportProgram& p, int field) {
    if (field == folderstore::date_field) return folderstore::date_field_width;
    return field >= 1 && field <= folderstore::max_fields ? std::max(p.state.layout.widths[field], 0) : 0;
}

std::string padded(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) text.append(static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

void begin_low_value(ReportProgram& p, int field) {
    // Printing uses the widths of CT2: the condensed scaling of the work sheet is undone.
    for (int k : field_numbers()) p.state.working_widths[k] = static_cast<float>(criterion_width(p, k));
    show_low_value_entry(p, field, criterion_width(p, field));
}

Result<void> on_field_entered(ReportProgram& p) {
    ReportState& st = p.state;
    double n = number_from_text(st.entry.text);
    Criterion& criterion = current(p);
    criterion.field = static_cast<int>(round_half_even(n));
    if (n == folderstore::date_field) {
        st.working_names[folderstore::date_field] = "Date";
    } else if (n > st.layout.number_of_fields || n == 0) {
        p.console().beep();
        return show_field_prompt(p, FieldPrompt::Again);
    }
    begin_low_value(p, criterion.field);
    return {};
}

Result<void> on_low_entered(ReportProgram& p) {
    ReportState& st = p.state;
    Criterion& criterion = current(p);
    int w = criterion_width(p, criterion.field);
    st.selection.typed_low = st.entry.text;
    criterion.low = padded(upper_cased(st.entry.text), w);
    show_high_value_entry(p, w);
    return {};
}

Result<void> on_high_entered(ReportProgram& p) {
    ReportState& st = p.state;
    Criterion& criterion = current(p);
    int w = criterion_width(p, criterion.field);
    if (!st.entry.text.empty()) {
        criterion.high = padded(upper_cased(st.entry.text), w);
        show_another_question(p, w, nullptr);
        return {};
    }
    // Enter alone: the same value at both ends, and the low value as typed shows in the box.
    criterion.high = criterion.low;
    std::string typed_low = std::move(st.selection.typed_low);
    st.selection.typed_low.clear();
    show_another_question(p, w, &typed_low);
    return {};
}

}  // namespace

Result<void> on_selection_enter(ReportProgram& p) {
    switch (p.state.input_stage) {
    case InputStage::SelectField: return on_field_entered(p);
    case InputStage::LowValue: return on_low_entered(p);
    case InputStage::HighValue: return on_high_entered(p);
    default: break;
    }
    take_next_key(p);
    return {};
}

Result<void> on_another_criterion_key(ReportProgram& p, Key key) {
    Selection& s = p.state.selection;
    if (key.is('Y') || key.is('y')) {
        if (++s.criterion_number > last_criterion) return to_output_choice(p);
        draw_selection_panels(p);
        return show_field_prompt(p);
    }
    return to_output_choice(p);
}

}  // namespace orvex::reportgen
