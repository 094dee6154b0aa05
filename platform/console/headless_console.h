#pragma once
// The headless console for tests: a script of keys in, the screen out as a readable picture,
// and a record of beeps, tones and pauses. Nothing waits.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console_device.h"

namespace orvex {

// A script of keys. Keys reach blocking waits only; a key meant to be seen by a program that
// polls without waiting (Esc during a printed report) is added with `poll`.
//
// Text form for `parse`: plain characters stand for themselves; braces name a key:
// {Enter} {Esc} {BS} {Tab} {Up} {Down} {Left} {Right} {PgUp} {PgDn} {Home} {End} {Ins} {Del}
// {F1}..{F12} {Alt-A}..{Alt-Z} {Ctrl-A}..{Ctrl-Z} {#n} (character code n) {scan n}
// (extended key) and {poll:NAME} (the named key, offered to polls too). "{{" is a "{".
class KeyScript {
public:
    struct Item {
        Key key;
        bool offered_to_polls = false;
    };

    static KeyScript parse(std::string_view text);

    KeyScript& text(std::string_view characters);
    KeyScript& key(Key k);
    KeyScript& poll(Key k);
    KeyScript& append(const KeyScript& other);

    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }

    std::deque<Item> items_;
};

struct SoundEvent {
    enum class Kind { Beep, Tone, Pause } kind = Kind::Beep;
    int frequency_hz = 0;
    double ticks = 0;      // Tone
    long long millis = 0;  // Pause
    bool operator==(const SoundEvent&) const = default;
};

class HeadlessDevice final : public ConsoleDevice {
public:
    explicit HeadlessDevice(KeyScript script = {}) : script_(std::move(script)) {}

    void feed(const KeyScript& more) { script_.append(more); }
    // Called with the screen at every frame, as a terminal would be sent it.
    void on_present(std::function<void(const Screen&)> look) { look_ = std::move(look); }
    bool script_done() const { return script_.empty(); }

    void present(Screen& screen) override;
    std::optional<Key> next_key(KeyWait wait) override;
    void beep() override { events_.push_back({SoundEvent::Kind::Beep}); }
    void tone(int frequency_hz, double ticks) override {
        events_.push_back({SoundEvent::Kind::Tone, frequency_hz, ticks});
    }
    void pause(std::chrono::milliseconds duration) override {
        events_.push_back({SoundEvent::Kind::Pause, 0, 0, duration.count()});
    }

    const std::vector<SoundEvent>& events() const { return events_; }
    int beeps() const;
    void clear_events() { events_.clear(); }
    int frames() const { return frames_; }
    int polls() const { return polls_; }

    // A termination signal as it meets a running program: from the poll after `polls` more
    // looks at the keyboard on, the program is asked to stop, and blocking waits find no key.
    void stop_after_polls(int polls) { stop_at_poll_ = polls_ + polls; }

    // How far apart on the stack the blocking key waits were: a loop that never recurses
    // per key keeps this small however many keys it takes.
    std::size_t key_wait_stack_span() const { return deepest_wait_ ? highest_wait_ - deepest_wait_ : 0; }
    // The same as soon as the script's keys have all been taken (for loops that never poll).
    void stop_when_keys_run_out() { stop_when_done_ = true; }
    bool stop_requested() const override {
        return (stop_at_poll_ >= 0 && polls_ >= stop_at_poll_) || (stop_when_done_ && script_.empty());
    }

private:
    KeyScript script_;
    std::vector<SoundEvent> events_;
    int frames_ = 0;
    int polls_ = 0;
    int stop_at_poll_ = -1;
    bool stop_when_done_ = false;
    std::function<void(const Screen&)> look_;
    std::uintptr_t deepest_wait_ = 0, highest_wait_ = 0;
};

// The screen as a person reads it: a cursor line, 25 text rows as `|...|` (UTF-8 glyphs),
// then the foreground grid (hex digit per cell), the background grid (0-7) and, where any
// cell blinks, a blink grid ('*').
std::string screen_picture(const Screen& screen);

}  // namespace orvex
