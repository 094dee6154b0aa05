/*
 * A terminal device with no terminal behind it: open() always fails with DeviceUnavailable, no key
 * ever comes, and drawing only keeps the screen's damage marks up to date.
 */
#include "platform/terminal_device.h"

namespace orvex {

// Empty, but unique_ptr needs the complete type where the destructor is defined.
struct TerminalDevice::State {};

TerminalDevice::TerminalDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}
TerminalDevice::~TerminalDevice() = default;

Result<std::unique_ptr<TerminalDevice>> TerminalDevice::open() { return fail(DosError::DeviceUnavailable); }

void TerminalDevice::present(Screen& screen) { screen.clear_damage(); }
std::optional<Key> TerminalDevice::next_key(KeyWait) { return std::nullopt; }
void TerminalDevice::beep() {}
void TerminalDevice::tone(int, double) {}
void TerminalDevice::pause(std::chrono::milliseconds) {}
void TerminalDevice::release_for_child() {}
void TerminalDevice::reclaim_after_child(Screen& screen) { screen.damage_all(); }
bool TerminalDevice::termination_requested() const { return false; }

}  // namespace orvex
