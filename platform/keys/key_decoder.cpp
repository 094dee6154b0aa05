#include "platform/keys/key_decoder.h"

#include <vector>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"
#include "platform/keys/dos_key_map.h"
#include "platform/keys/terminal_key_codes.h"

namespace orvex {
namespace {

// One step of decoding: how many bytes it used (0: it needs more) and what they meant.
struct Step {
    size_t used = 0;
    std::optional<Key> key;
};

constexpr Step need_more{};
constexpr char Esc = '\x1b';
// Longer than any key sequence; a run this long without an end is noise, not a key.
constexpr size_t max_sequence = 32;

struct Params {
    std::vector<std::vector<int>> fields;  // ';'-separated fields of ':'-separated numbers
    char marker = 0;                       // '?', '>', '<' or '=' before the numbers

    int at(size_t i, int fallback, size_t sub = 0) const {
        if (i >= fields.size() || sub >= fields[i].size() || fields[i][sub] < 0) return fallback;
        return fields[i][sub];
    }
};

Params parse_params(std::string_view text) {
    Params p;
    if (!text.empty() && text[0] >= '<' && text[0] <= '?') {
        p.marker = text[0];
        text.remove_prefix(1);
    }
    p.fields.emplace_back(1, -1);
    for (char c : text) {
        if (c == ';') {
            p.fields.emplace_back(1, -1);
        } else if (c == ':') {
            p.fields.back().push_back(-1);
        } else if (c >= '0' && c <= '9') {
            int& v = p.fields.back().back();
            v = v < 0 ? c - '0' : (v > 100000 ? v : v * 10 + (c - '0'));
        }
    }
    return p;
}

}  // namespace

class SequenceParser {
public:
    SequenceParser(std::string_view bytes, bool at_end, TerminalReplies& replies, bool cursor_reports)
        : s_(bytes), at_end_(at_end), replies_(replies), cursor_reports_(cursor_reports) {}

    Step next() {
        const auto b = static_cast<unsigned char>(s_[0]);
        if (b == Esc) return escape(s_);
        if (b < 0x80) return {1, plain(b)};
        return utf8();
    }

private:
    static Key plain(unsigned char b) {
        if (b == 127) return Key::character(keycode::Backspace);
        if (b == 0) return Key::extended(3);  // Ctrl-Space / Ctrl-@, as on the PC
        return Key::character(b);
    }

    Step utf8() {
        const Utf8Read read = read_utf8(s_);
        switch (read.kind) {
        case Utf8Read::Kind::Incomplete: return at_end_ ? Step{read.used, std::nullopt} : need_more;
        case Utf8Read::Kind::Malformed: return {read.used, std::nullopt};
        case Utf8Read::Kind::CodePoint: break;
        }
        if (auto code = unicode_to_cp437(read.cp); code && *code >= 128) return {read.used, Key::character(*code)};
        return {read.used, std::nullopt};  // not in code page 437 (or a glyph that would be a control)
    }

    Step escape(std::string_view s) {
        if (s.size() < 2) return at_end_ ? Step{1, Key::character(keycode::Esc)} : need_more;
        if (s[1] == '[') return csi(s);
        if (s[1] == 'O') return ss3(s);
        if (s[1] == Esc) {
            // Esc Esc [ ... is Alt plus a special key (PuTTY, xterm's metaSendsEscape); Esc Esc
            // followed by anything else is two Esc keys, the second decoded afresh.
            if (s.size() < 3) return at_end_ ? Step{1, Key::character(keycode::Esc)} : need_more;
            if (s[2] != '[' && s[2] != 'O') return {1, Key::character(keycode::Esc)};
            Step inner = escape(s.substr(1));
            if (inner.used == 0) return need_more;
            if (inner.key && inner.key->is_extended() && inner.used > 2) inner.key = with_alt(*inner.key);
            return {inner.used + 1, inner.key};
        }
        const auto b = static_cast<unsigned char>(s[1]);
        if (b >= 0x80) return {1, Key::character(keycode::Esc)};
        return {2, alt_key(b)};
    }

    // Adds Alt to a decoded special key by decoding it again with the modifier.
    static Key with_alt(Key k) {
        for (int i = 0; i <= static_cast<int>(SpecialKey::F12); ++i) {
            const auto sk = static_cast<SpecialKey>(i);
            if (special_key(sk, 0) == k || special_key(sk, modifier::Shift) == k) return special_key(sk, modifier::Alt);
        }
        return k;
    }

    Step csi(std::string_view s) {
        if (s.size() >= 3 && s[2] == '[') {  // the Linux console's F1-F5: Esc [ [ A .. E
            if (s.size() < 4) return at_end_ ? Step{2, alt_key('[')} : need_more;
            if (s[3] >= 'A' && s[3] <= 'E')
                return {4, special_key(static_cast<SpecialKey>(static_cast<int>(SpecialKey::F1) + s[3] - 'A'), 0)};
            return {2, alt_key('[')};
        }
        size_t i = 2;
        while (i < s.size() && i < max_sequence) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c == '$') {
                // rxvt's shifted keys end in '$'; a DECRQM answer goes on with 'y'.
                if (i + 1 >= s.size() || s[i + 1] != 'y') return {i + 1, rxvt_key(s.substr(2, i - 2), '$')};
            } else if (c >= 0x40 && c <= 0x7E) {
                return {i + 1, csi_key(s.substr(2, i - 2), static_cast<char>(c))};
            } else if (c < 0x20 || c > 0x7E) {
                return {i, std::nullopt};  // broken off by another key: drop the fragment
            }
            ++i;
        }
        if (i >= max_sequence) return {i, std::nullopt};
        if (!at_end_) return need_more;
        if (s.size() == 2) return {2, alt_key('[')};
        return {s.size(), std::nullopt};
    }

    Step ss3(std::string_view s) {
        size_t i = 2;
        while (i < s.size() && i < 8 && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
        if (i >= s.size()) {
            if (!at_end_) return need_more;
            return i == 2 ? Step{2, alt_key('O')} : Step{i, std::nullopt};
        }
        const Params p = parse_params(s.substr(2, i - 2));
        const int mods = modifier_bits(p.fields.size() >= 2 ? p.at(1, 1) : p.at(0, 1));
        const char f = s[i];
        if (auto sk = letter_key(f)) return {i + 1, special_key(*sk, mods)};
        if (f >= 'a' && f <= 'd') return {i + 1, rxvt_arrow(f, modifier::Ctrl)};  // rxvt Ctrl-arrows
        if (f >= 'p' && f <= 'y') return {i + 1, Key::character(static_cast<std::uint8_t>('0' + f - 'p'))};
        switch (f) {  // the keypad in application mode
        case 'M': return {i + 1, Key::character(keycode::Enter)};
        case 'j': return {i + 1, Key::character('*')};
        case 'k': return {i + 1, Key::character('+')};
        case 'l': return {i + 1, Key::character(',')};
        case 'm': return {i + 1, Key::character('-')};
        case 'n': return {i + 1, Key::character('.')};
        case 'o': return {i + 1, Key::character('/')};
        case 'X': return {i + 1, Key::character('=')};
        default: return {i + 1, std::nullopt};
        }
    }

    // rxvt marks modifiers by the final byte: '$' Shift, '^' Ctrl, '@' Ctrl-Shift.
    static std::optional<Key> rxvt_key(std::string_view params, char final) {
        const int mods = final == '$' ? modifier::Shift : modifier::Ctrl;
        return tilde_key(parse_params(params).at(0, 0), mods);
    }

    std::optional<Key> csi_key(std::string_view params, char final) {
        const Params p = parse_params(params);
        if (p.marker) {
            answer(p, final);
            return std::nullopt;
        }
        // A cursor report; Shift-F3 and friends are CSI 1;m R, so a row other than 1 is
        // always a (late) report, never a key.
        if (final == 'R' && p.fields.size() == 2 && (cursor_reports_ || p.at(0, 1) != 1)) {
            replies_.cursor_columns.push_back(p.at(1, 0));
            return std::nullopt;
        }
        if (auto sk = letter_key(final)) {
            // CSI 1;5A, and the older CSI 5A
            const int m = p.fields.size() >= 2 ? p.at(1, 1) : p.at(0, 1);
            return special_key(*sk, modifier_bits(m));
        }
        switch (final) {
        case 'Z': return Key::extended(15);  // Shift-Tab
        case 'a':
        case 'b':
        case 'c':
        case 'd': return rxvt_arrow(final, modifier::Shift);
        case '^':
        case '@': return rxvt_key(params, final);
        case '~': {
            const int n = p.at(0, 0);
            const int mods = modifier_bits(p.at(1, 1));
            if (n == 27) {  // modifyOtherKeys: CSI 27 ; modifiers ; character ~
                return character_key(static_cast<char32_t>(p.at(2, 0)), mods);
            }
            return tilde_key(n, mods);
        }
        case 'u': {                                       // kitty: CSI code[:alternates] ; modifiers[:event] u
            if (p.at(1, 1, 1) == 3) return std::nullopt;  // a key release
            const int code = p.at(0, 0);
            const int mods = modifier_bits(p.at(1, 1));
            if (code >= 57344 && code <= 63743) return kitty_private_key(code, mods);
            return character_key(static_cast<char32_t>(code), mods);
        }
        default: return std::nullopt;  // focus reports and the like
        }
    }

    void answer(const Params& p, char final) {
        if (p.marker == '?' && final == 'u') replies_.kitty_flags = p.at(0, 0);
        if (p.marker == '?' && final == 'c') replies_.device_attributes = true;
        if (p.marker == '>' && final == 'm' && p.at(0, 0) == 4) replies_.modify_other_keys = p.at(1, 0);
    }

    std::string_view s_;
    bool at_end_;
    TerminalReplies& replies_;
    bool cursor_reports_;
};

void KeyDecoder::feed(std::string_view bytes) {
    pending_.append(bytes);
    decode(false);
}

void KeyDecoder::expire() { decode(true); }

void KeyDecoder::decode(bool at_end) {
    size_t pos = 0;
    while (pos < pending_.size()) {
        SequenceParser parser(std::string_view(pending_).substr(pos), at_end, replies_, expect_cursor_reports_);
        const Step step = parser.next();
        if (step.used == 0) break;
        if (step.key) keys_.push_back(*step.key);
        pos += step.used;
    }
    pending_.erase(0, pos);
}

std::optional<Key> KeyDecoder::take() {
    if (keys_.empty()) return std::nullopt;
    Key k = keys_.front();
    keys_.pop_front();
    return k;
}

}  // namespace orvex
