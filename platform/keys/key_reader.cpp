#include "platform/keys/key_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/keys/terminal_key_codes.h"

namespace orvex {

std::chrono::milliseconds esc_delay_from(const char* setting) {
    constexpr std::chrono::milliseconds fallback = default_esc_delay;
    if (!setting || !*setting) return fallback;
    int ms = 0;
    const char* end = setting + std::strlen(setting);
    auto [p, ec] = std::from_chars(setting, end, ms);
    if (ec != std::errc() || p != end || ms < 0 || ms > 10000) return fallback;
    return std::chrono::milliseconds(ms);
}

ReadResult KeyReader::pump(int timeout_ms) {
    buffer_.clear();
    const ReadResult r = source_.read(buffer_, timeout_ms);
    if (r == ReadResult::Bytes) decoder_.feed(buffer_);
    return r;
}

KeyReader::Event KeyReader::next(KeyWait wait) {
    using Kind = Event::Kind;
    for (;;) {
        if (auto k = decoder_.take()) return {Kind::Key, *k};
        if (decoder_.waiting()) {
            // Part of a sequence, or a lone Esc: the rest comes at once or not at all. A short
            // Esc delay (none with modifyOtherKeys) is for the Esc key; a sequence the terminal
            // sent in one write but that arrived in two reads still gets the usual time.
            const auto wait = decoder_.waiting_for_lone_esc() ? esc_delay_ : std::max(esc_delay_, default_esc_delay);
            switch (pump(static_cast<int>(wait.count()))) {
            case ReadResult::Bytes: break;
            case ReadResult::TimedOut: decoder_.expire(); break;
            case ReadResult::Woken: return {Kind::Woken};
            case ReadResult::Ended:
                decoder_.expire();
                if (auto k = decoder_.take()) return {Kind::Key, *k};
                return {Kind::Ended};
            }
            continue;
        }
        switch (pump(wait == KeyWait::Yes ? -1 : 0)) {
        case ReadResult::Bytes: break;
        case ReadResult::TimedOut: return {Kind::NoKey};
        case ReadResult::Woken: return {Kind::Woken};
        case ReadResult::Ended: return {Kind::Ended};
        }
    }
}

}  // namespace orvex
