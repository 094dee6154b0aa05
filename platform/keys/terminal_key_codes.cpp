/*
 * Translates the numbers and final letters of terminal key sequences into keys. The decoder first
 * turns the raw modifier parameter into bits with modifier_bits, then passes them to the lookup
 * that fits the sequence. The lookups settle only which key is meant and leave its modified form
 * to special_key or character_key; codes without a match give nullopt.
 */
#include "platform/keys/terminal_key_codes.h"

namespace orvex {

// Parameter 5 gives 4, Ctrl. The mask keeps six bits, so 69 (68 before masking, Ctrl plus the 64
// bit) also gives 4. Values of 1 or less mean no modifiers.
int modifier_bits(int parameter) { return parameter > 1 ? (parameter - 1) & 0x3F : 0; }

// 'R' also ends a cursor report, so csi_key rules that out before asking here.
std::optional<SpecialKey> letter_key(char final) {
    switch (final) {
    case 'A': return SpecialKey::Up;
    case 'B': return SpecialKey::Down;
    case 'C': return SpecialKey::Right;
    case 'D': return SpecialKey::Left;
    case 'H': return SpecialKey::Home;
    case 'F': return SpecialKey::End;
    case 'E':
    case 'G': return SpecialKey::Begin;  // the keypad's centre key
    case 'P': return SpecialKey::F1;
    case 'Q': return SpecialKey::F2;
    case 'R': return SpecialKey::F3;
    case 'S': return SpecialKey::F4;
    default: return std::nullopt;
    }
}

// Number 27 has no case here because csi_key takes CSI 27 ~ as modifyOtherKeys first.
std::optional<Key> tilde_key(int n, int mods) {
    using S = SpecialKey;
    switch (n) {
    case 1:
    case 7: return special_key(S::Home, mods);
    case 2: return special_key(S::Ins, mods);
    case 3: return special_key(S::Del, mods);
    case 4:
    case 8: return special_key(S::End, mods);
    case 5: return special_key(S::PgUp, mods);
    case 6: return special_key(S::PgDn, mods);
    case 11:
    case 12:
    case 13:
    case 14:
    // The arithmetic relies on F1 to F12 being consecutive in SpecialKey: 15 gives F1 + 4, F5. The
    // numbering skips 16, so F6 starts a new base at 17.
    case 15: return special_key(static_cast<S>(static_cast<int>(S::F1) + n - 11), mods);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return special_key(static_cast<S>(static_cast<int>(S::F6) + n - 17), mods);
    case 23: return special_key(S::F11, mods);
    case 24: return special_key(S::F12, mods);
    // rxvt and the Linux console send Shift-F3 .. Shift-F10 as the VT220's F13 .. F20.
    case 25:
    // The number itself implies Shift: 26 is Shift-F4. Gaps at 27 and 30 split the run into three
    // bases.
    case 26: return special_key(static_cast<S>(static_cast<int>(S::F3) + n - 25), modifier::Shift);
    case 28:
    case 29: return special_key(static_cast<S>(static_cast<int>(S::F5) + n - 28), modifier::Shift);
    case 31:
    case 32:
    case 33:
    case 34: return special_key(static_cast<S>(static_cast<int>(S::F7) + n - 31), modifier::Shift);
    default: return std::nullopt;
    }
}

std::optional<Key> kitty_private_key(int code, int mods) {
    // Keypad digits become ordinary characters: 57401 gives '2'.
    if (code >= 57399 && code <= 57408) return character_key(U'0' + (code - 57399), mods);
    using S = SpecialKey;
    switch (code) {
    case 57409: return character_key(U'.', mods);
    case 57410: return character_key(U'/', mods);
    case 57411: return character_key(U'*', mods);
    case 57412: return character_key(U'-', mods);
    case 57413: return character_key(U'+', mods);
    case 57414: return character_key(13, mods);
    case 57415: return character_key(U'=', mods);
    case 57416: return character_key(U',', mods);
    case 57417: return special_key(S::Left, mods);
    case 57418: return special_key(S::Right, mods);
    case 57419: return special_key(S::Up, mods);
    case 57420: return special_key(S::Down, mods);
    case 57421: return special_key(S::PgUp, mods);
    case 57422: return special_key(S::PgDn, mods);
    case 57423: return special_key(S::Home, mods);
    case 57424: return special_key(S::End, mods);
    case 57425: return special_key(S::Ins, mods);
    case 57426: return special_key(S::Del, mods);
    case 57427: return special_key(S::Begin, mods);
    default: return std::nullopt;  // lock keys, media keys, F13 and up: the PC has none
    }
}

// The final byte must be 'a' to 'd', which both callers check, since it indexes the array
// directly. Right precedes Left here, unlike in SpecialKey, so enum arithmetic would swap them.
Key rxvt_arrow(char final, int mods) {
    constexpr SpecialKey arrows[] = {SpecialKey::Up, SpecialKey::Down, SpecialKey::Right, SpecialKey::Left};
    return special_key(arrows[final - 'a'], mods);
}

}  // namespace orvex
