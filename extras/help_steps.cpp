// "H" in either switcher's key wait: the help of the switcher mode, any key, the list again.

#include "extras/extras_steps.h"
#include "extras/list_files.h"
#include "extras/switcher_frame.h"
#include "extras/switcher_help.h"

namespace orvex::extras {

namespace {
HelpText help_of(SwitcherMode mode) { return mode == SwitcherMode::Advanced ? HelpText::Advanced : HelpText::Easy; }
}  // namespace

void begin_help(ExtrasProgram& p) {
    show_help(p.console(), help_of(p.state.mode));
    p.state.resume = Resume::HelpKey;
}

Result<void> on_help_key(ExtrasProgram& p) {
    Console& c = p.console();
    auto& records = p.sys.records;
    const HelpText text = help_of(p.state.mode);
    restore_after_help(c, text);
    if (text == HelpText::Easy) {
        // QK.ZXZ is still open from the switcher's screen.
        p.state.file_at_hand = easy_names.name;
        TRY(write_list_entries(c, records, file_number::names));
        c.set_colours(Colour::White, Colour::Black);
        p.state.resume = Resume::EasyKey;
        return {};
    }
    p.state.file_at_hand = advanced_names.name;
    TRY(open_list(records, advanced_names, file_number::list_view));
    TRY(write_list_entries(c, records, file_number::list_view));
    records.close(file_number::list_view);
    c.set_colours(Colour::White, Colour::Black);
    p.state.resume = Resume::AdvancedKey;
    return {};
}

}  // namespace orvex::extras
