/*
 * Turns a key into readable text: the number that identifies it, then a name or the character
 * itself where there is one.
 */
#include "platform/keys/key.h"

#include "platform/text/cp437.h"

namespace orvex {
namespace {

// Returns nullptr for a scan code without a name here, so callers must test the result before
// making a string of it.
const char* scan_name(std::uint8_t s) {
    static const char* const alt_rows[] = {
        "Alt-Q", "Alt-W", "Alt-E", "Alt-R", "Alt-T", "Alt-Y", "Alt-U", "Alt-I", "Alt-O", "Alt-P",  // 16-25
        nullptr, nullptr, nullptr, nullptr,                                                        // 26-29
        "Alt-A", "Alt-S", "Alt-D", "Alt-F", "Alt-G", "Alt-H", "Alt-J", "Alt-K", "Alt-L",           // 30-38
        nullptr, nullptr, nullptr, nullptr, nullptr,                                               // 39-43
        "Alt-Z", "Alt-X", "Alt-C", "Alt-V", "Alt-B", "Alt-N", "Alt-M",                             // 44-50
    };
    static const char* const f_keys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    // The table starts at scan 16 and needs its nullptr gaps to keep the index true: 30 gives
    // entry 14, "Alt-A".
    if (s >= 16 && s <= 50) return alt_rows[s - 16];
    // Only F1 to F10 have consecutive codes (59-68); F11 and F12 are 133 and 134, so the switch
    // names them.
    if (s >= scan::F1 && s <= scan::F10) return f_keys[s - scan::F1];
    switch (s) {
    case scan::Home: return "Home";
    case scan::Up: return "Up";
    case scan::PgUp: return "PgUp";
    case scan::Left: return "Left";
    case scan::Right: return "Right";
    case scan::End: return "End";
    case scan::Down: return "Down";
    case scan::PgDn: return "PgDn";
    case scan::Ins: return "Ins";
    case scan::Del: return "Del";
    case scan::F11: return "F11";
    case scan::F12: return "F12";
    default: return nullptr;
    }
}

}  // namespace

std::string describe_key(Key key) {
    if (key.is_extended()) {
        std::string out = "0 " + std::to_string(key.scan);
        // An unnamed scan code still shows its number: scan 3 gives "0 3".
        if (const char* name = scan_name(key.scan)) out += std::string(" ") + name;
        return out;
    }
    std::string out = std::to_string(key.code) + " ";
    switch (key.code) {
    case keycode::Backspace: return out + "Backspace";
    case keycode::Tab: return out + "Tab";
    case keycode::Enter: return out + "Enter";
    case keycode::Esc: return out + "Esc";
    case 32: return out + "Space";
    default: break;
    }
    // Code 0 was handled as extended, and Backspace, Tab, Enter and Esc returned above; code 3
    // gives '@' + 3, so "3 Ctrl-C".
    if (key.code < 32) return out + "Ctrl-" + static_cast<char>('@' + key.code);
    append_utf8(out, cp437_to_unicode(key.code));
    return out;
}

}  // namespace orvex
