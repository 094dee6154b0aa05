// Mail Format: the label size question before the picks.

#include "reportgen/design/design.h"
#include "reportgen/screen_writes.h"

namespace orvex::reportgen {

Result<void> choose_label_size(ReportProgram& p) {
    Console& c = p.console();
    blanks_at(c, 12, 23, 35);  // the format menu's instruction goes
    c.beep();
    c.place_cursor(13, 24);
    write_lettered(c, "(3) line labels or (4) line labels", {Colour::LightCyan, Colour::White}, LineEnd::Yes);
    p.state.resume = Resume::LabelSize;
    return {};
}

Result<void> on_label_size_key(ReportProgram& p, Key key) {
    // The key is taken as a number, so only the digits 3 and 4 answer; Esc too only beeps.
    if (key.is('3')) {
        p.state.design.label_lines = LabelLines::Three;
    } else if (key.is('4')) {
        p.state.design.label_lines = LabelLines::Four;
    } else {
        p.console().beep();
        return {};
    }
    show_label_preview(p);
    return pick_fields(p);
}

}  // namespace orvex::reportgen
