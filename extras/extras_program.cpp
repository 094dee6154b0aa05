#include "extras/extras_program.h"

#include "extras/extras_steps.h"

namespace orvex::extras {

// A new resume point has to be added here and in step; one left out here falls through to
// Wants::End and ends the program.
Wants ExtrasProgram::wants() const {
    switch (state.resume) {
    case Resume::StartPrompt:
    case Resume::EasyScreen:
    case Resume::AdvancedScreen:
    case Resume::ReturnAfterProgram:
    case Resume::Exit: return Wants::Nothing;
    case Resume::StartKey:
    case Resume::EasyKey:
    case Resume::EasyStageKey:
    case Resume::AdvancedKey:
    case Resume::AdvancedAddKey:
    case Resume::AdvancedRunKey:
    case Resume::HelpKey: return Wants::Key;
    case Resume::End: break;
    }
    return Wants::End;
}

Result<void> ExtrasProgram::step(std::optional<Key> key) {
    if (wants() == Wants::Key && !key) return {};  // a key stage is only ever stepped with its key
    // Points that draw are stepped without a key; the default one only fills the variable and is
    // not passed to their handlers.
    const Key k = key.value_or(Key{});
    switch (state.resume) {
    case Resume::StartPrompt: show_start_prompt(*this); break;
    case Resume::StartKey: on_start_key(*this, k); break;
    case Resume::EasyScreen: return show_easy_switcher(*this);
    case Resume::EasyKey: return on_easy_key(*this, k);
    case Resume::EasyStageKey: return on_easy_stage_key(*this, k);
    case Resume::AdvancedScreen: return show_advanced_switcher(*this);
    case Resume::AdvancedKey: on_advanced_key(*this, k); break;
    case Resume::AdvancedAddKey: return on_advanced_add_key(*this, k);
    case Resume::AdvancedRunKey: return on_advanced_run_key(*this, k);
    case Resume::HelpKey: return on_help_key(*this);
    case Resume::ReturnAfterProgram: return return_after_program(*this);
    case Resume::Exit: return exit_extras(*this);
    case Resume::End: break;
    }
    return {};
}

void ExtrasProgram::handle_error(DosError error) { handle_extras_error(*this, error); }

int run_extras(System& system) { return run_to_end<ExtrasProgram>(system); }

}  // namespace orvex::extras
