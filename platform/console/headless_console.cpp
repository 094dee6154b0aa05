/*
 * Plays a scripted keyboard and a recording screen to a program. KeyScript::parse turns text into
 * a queue of keys, looking up names in braces through named_key and adding them with the same key
 * and poll calls that can be chained by hand. HeadlessDevice::next_key takes keys off the front of
 * that one queue for polls and blocking waits alike, so a key not offered to polls holds back
 * those behind it until a blocking wait takes it. screen_picture works apart from the device and
 * only reads the Screen it is given.
 */
#include "platform/console/headless_console.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/text/cp437.h"

namespace orvex {
namespace {

// Tries the fixed names first, then the numbered and lettered patterns, and throws
// std::invalid_argument when nothing fits. Names are case-sensitive except for the letter after
// "Alt-" or "Ctrl-".
Key named_key(std::string_view name) {
    struct Named {
        std::string_view name;
        Key key;
    };
    static const Named table[] = {
        {"Enter", Key::character(keycode::Enter)},
        {"Esc", Key::character(keycode::Esc)},
        {"BS", Key::character(keycode::Backspace)},
        {"Tab", Key::character(keycode::Tab)},
        {"Up", Key::extended(scan::Up)},
        {"Down", Key::extended(scan::Down)},
        {"Left", Key::extended(scan::Left)},
        {"Right", Key::extended(scan::Right)},
        {"PgUp", Key::extended(scan::PgUp)},
        {"PgDn", Key::extended(scan::PgDn)},
        {"Home", Key::extended(scan::Home)},
        {"End", Key::extended(scan::End)},
        {"Ins", Key::extended(scan::Ins)},
        {"Del", Key::extended(scan::Del)},
        {"F11", Key::extended(scan::F11)},
        {"F12", Key::extended(scan::F12)},
    };
    for (const auto& n : table)
        if (n.name == name) return n.key;
    // F11 and F12 have already returned from the table. Only 1 to 10 count on from scan::F1, so F3
    // gives scan::F1 + 2, while F13 falls through to the throw.
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::stoi(std::string(name.substr(1)));
        if (n >= 1 && n <= 10) return Key::extended(static_cast<std::uint8_t>(scan::F1 + n - 1));
    }
    if (name.size() == 5 && name.starts_with("Alt-")) {
        // The code is the row's first number plus the letter's place in the row: Alt-S is at place
        // 1 of the second row, so 30 + 1 = 31.
        static const std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        static const int first[] = {16, 30, 44};
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[4])));
        for (int r = 0; r < 3; ++r)
            if (auto pos = rows[r].find(c); pos != std::string_view::npos)
                return Key::extended(static_cast<std::uint8_t>(first[r] + pos));
    }
    if (name.size() == 6 && name.starts_with("Ctrl-")) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])));
        // '@' comes just before 'A' in ASCII, so Ctrl-A is 1, Ctrl-C is 3 and Ctrl-Z is 26.
        if (c >= 'A' && c <= 'Z') return Key::character(static_cast<std::uint8_t>(c - '@'));
    }
    if (name.starts_with("#")) return Key::character(static_cast<std::uint8_t>(std::stoi(std::string(name.substr(1)))));
    if (name.starts_with("scan "))
        return Key::extended(static_cast<std::uint8_t>(std::stoi(std::string(name.substr(5)))));
    throw std::invalid_argument("unknown key name in script: {" + std::string(name) + "}");
}

}  // namespace

KeyScript KeyScript::parse(std::string_view text) {
    KeyScript script;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            script.key(Key::character(static_cast<std::uint8_t>(text[i])));
            continue;
        }
        // Tested before the search for "}", otherwise the second brace would be read as the start
        // of a key name.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            script.key(Key::character('{'));
            ++i;
            continue;
        }
        size_t close = text.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
        std::string_view name = text.substr(i + 1, close - i - 1);
        if (name.starts_with("poll:"))
            script.poll(named_key(name.substr(5)));
        else
            script.key(named_key(name));
        // Stops on the closing brace itself; the loop's own increment then steps past it.
        i = close;
    }
    return script;
}

KeyScript& KeyScript::text(std::string_view characters) {
    for (char c : characters) key(Key::character(static_cast<std::uint8_t>(c)));
    return *this;
}
KeyScript& KeyScript::key(Key k) {
    items_.push_back({k, false});
    return *this;
}
KeyScript& KeyScript::poll(Key k) {
    items_.push_back({k, true});
    return *this;
}
KeyScript& KeyScript::append(const KeyScript& other) {
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return *this;
}

// The observer runs before the damage is cleared, so it can still ask which rows changed since the
// last frame.
void HeadlessDevice::present(Screen& screen) {
    ++frames_;
    if (look_) look_(screen);
    screen.clear_damage();
}

// A poll takes the front key only if it was added with poll; a blocking wait takes either kind. An
// empty result from a blocking wait means the script has run out or a stop was requested, and in
// the second case the remaining keys stay queued.
std::optional<Key> HeadlessDevice::next_key(KeyWait wait) {
    if (wait == KeyWait::No) {
        // Counted whether or not a key is returned, because stop_requested measures its limit
        // against this number.
        ++polls_;
        if (!script_.items_.empty() && script_.items_.front().offered_to_polls) {
            Key k = script_.items_.front().key;
            script_.items_.pop_front();
            return k;
        }
        return std::nullopt;
    }
    // The address of a local stands for the current stack depth, the lower address counting as the
    // deeper. Zero in deepest_wait_ means that no blocking wait has been recorded yet.
    const char probe = 0;
    const auto at = reinterpret_cast<std::uintptr_t>(&probe);
    if (deepest_wait_ == 0 || at < deepest_wait_) deepest_wait_ = at;
    if (at > highest_wait_) highest_wait_ = at;
    if (script_.items_.empty() || stop_requested()) return std::nullopt;
    Key k = script_.items_.front().key;
    script_.items_.pop_front();
    return k;
}

int HeadlessDevice::beeps() const {
    return static_cast<int>(std::count_if(
        events_.begin(), events_.end(), [](const SoundEvent& e) { return e.kind == SoundEvent::Kind::Beep; }));
}

std::string screen_picture(const Screen& screen) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "cursor " + std::to_string(screen.cursor_row()) + "," + std::to_string(screen.cursor_column()) +
                      (screen.cursor_shown() ? " shown" : " hidden") + "\n";
    for (int r = 1; r <= Screen::rows; ++r) {
        out += '|';
        for (int c = 1; c <= Screen::columns; ++c) append_utf8(out, cp437_to_unicode(screen.at(r, c).ch));
        out += "|\n";
    }
    out += "foreground\n";
    for (int r = 1; r <= Screen::rows; ++r) {
        out += '|';
        // One digit per cell keeps this grid aligned with the text rows: foreground 14 prints as
        // "e".
        for (int c = 1; c <= Screen::columns; ++c) out += hex[screen.at(r, c).fg & 15];
        out += "|\n";
    }
    out += "background\n";
    for (int r = 1; r <= Screen::rows; ++r) {
        out += '|';
        for (int c = 1; c <= Screen::columns; ++c) out += hex[screen.at(r, c).bg & 7];
        out += "|\n";
    }
    bool any_blink = false;
    for (int r = 1; r <= Screen::rows; ++r)
        for (int c = 1; c <= Screen::columns; ++c) any_blink = any_blink || screen.at(r, c).blink;
    if (any_blink) {
        out += "blink\n";
        for (int r = 1; r <= Screen::rows; ++r) {
            out += '|';
            for (int c = 1; c <= Screen::columns; ++c) out += screen.at(r, c).blink ? '*' : ' ';
            out += "|\n";
        }
    }
    return out;
}

}  // namespace orvex
