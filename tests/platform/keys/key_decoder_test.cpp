/*
 * Feeds terminal byte streams to a KeyDecoder and compares the keys that come out, written as
 * text, with a table of expected results. Each row runs through decode(), which starts a fresh
 * decoder, so no half-read sequence or recorded answer passes from one row to the next. When a row
 * fails, printable() shows its bytes in readable form, with the boundaries between reads. The last
 * two tests drive a decoder directly, because the state between feeds and the terminal's recorded
 * answers do not show in a list of keys.
 */
#include "platform/keys/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

// One row of the table. How the bytes are divided into reads is part of the case: "\x1b[24~" in
// one read and "\x1b" followed by "[24~" are different inputs that must both end as F12. An empty
// keys string means that the bytes must produce no key at all.
struct Case {
    std::vector<std::string> reads;  // the bytes of each read, in order
    std::string keys;                // the decoded keys as keyview names them, "; " between
    const char* what;
};

// Feeds each read, then lets the Esc delay run out, and names the keys that came out.
std::string decode(const std::vector<std::string>& reads) {
    KeyDecoder d;
    std::string out;
    // Takes keys until the decoder has none left. Both d and out are captured by reference, so
    // successive calls add to one list, and the separator is left out only while that list is
    // still empty.
    auto drain = [&] {
        while (auto k = d.take()) out += (out.empty() ? "" : "; ") + describe_key(*k);
    };
    for (const auto& r : reads) {
        // No delay runs out between reads. That is why {"\x1b", "a"} must give Alt-A: an Esc
        // released by the drain after the first read would show up as "27 Esc; 97 a".
        d.feed(r);
        drain();
    }
    d.expire();
    // A second drain is needed for keys held back until the delay ends, such as the lone Esc or
    // "\x1b[", which becomes Alt-[.
    drain();
    return out;
}

// Puts each read in its own quotes with a bar between, so {"\x1b", "[24~"} is shown as "\e" |
// "[24~".
std::string printable(const std::vector<std::string>& reads) {
    std::string out;
    for (const auto& r : reads) {
        out += out.empty() ? "\"" : " | \"";
        // Unsigned, so that 0xc3 compares as 195 and not as a negative number where char is
        // signed.
        for (unsigned char c : r) {
            // Tested before the control range, which would otherwise catch 27 as well.
            if (c == 27)
                out += "\\e";
            else if (c < 32 || c >= 127)
                out += "\\x" + std::to_string(c);
            else
                out += static_cast<char>(c);
        }
        out += "\"";
    }
    return out;
}

// A hex escape in a literal takes in every hex digit after it, so "\x1b" and "a" are written as
// two adjacent literals that the compiler joins into one read; "\x1bq" needs no split, as q is not
// a hex digit. The NUL row builds a std::string with a length, because one made from a plain
// literal would end at the zero byte and be empty.
const Case cases[] = {
    // Plain characters and the keys DOS gives its own codes
    {{"aZ5"}, "97 a; 90 Z; 53 5", "letters and digits"},
    {{"\x7f"}, "8 Backspace", "Backspace sends 127 on most terminals"},
    {{"\x08"}, "8 Backspace", "Backspace as Ctrl-H"},
    {{"\r"}, "13 Enter", "Enter"},
    {{"\t"}, "9 Tab", "Tab"},
    {{"\x03\x1a"}, "3 Ctrl-C; 26 Ctrl-Z", "Ctrl-C and Ctrl-Z reach the program"},
    {{std::string(1, '\0')}, "0 3", "Ctrl-Space is the PC's NUL key"},
    // Esc against Alt
    {{"\x1b"}, "27 Esc", "a lone Esc after the delay"},
    {{"\x1b", "a"}, "0 30 Alt-A", "Esc, then a letter before the delay ran out"},
    {{"\x1b"
      "a"},
     "0 30 Alt-A",
     "Alt-A"},
    {{"\x1bq"}, "0 16 Alt-Q", "Alt-Q"},
    {{"\x1bQ"}, "0 16 Alt-Q", "Alt-Shift-Q is Alt-Q"},
    {{"\x1bp\x1bl\x1bz\x1bm"}, "0 25 Alt-P; 0 38 Alt-L; 0 44 Alt-Z; 0 50 Alt-M", "ends of the letter rows"},
    {{"\x1b"
      "1\x1b"
      "0"},
     "0 120; 0 129",
     "Alt-1 and Alt-0"},
    {{"\x1b\x7f"}, "0 14", "Alt-Backspace"},
    {{"\x1b\x1b"}, "27 Esc; 27 Esc", "two Esc in one read are two Esc keys"},
    {{"\x1b\x1b[A"}, "0 152", "Esc Esc [A is Alt-Up (PuTTY)"},
    {{"\x1b\x1bOP"}, "0 104", "Esc Esc OP is Alt-F1"},
    {{"\x1b["}, "0 26", "Esc [ alone is Alt-["},
    {{"\x1bO"}, "0 24 Alt-O", "Esc O alone is Alt-Shift-O"},
    // xterm and tmux
    {{"\x1b[A\x1b[B\x1b[C\x1b[D"}, "0 72 Up; 0 80 Down; 0 77 Right; 0 75 Left", "xterm arrows"},
    {{"\x1bOA\x1bOD"}, "0 72 Up; 0 75 Left", "arrows in application cursor mode"},
    {{"\x1b[H\x1b[F\x1bOH\x1bOF"}, "0 71 Home; 0 79 End; 0 71 Home; 0 79 End", "xterm Home and End"},
    {{"\x1b[1~\x1b[4~"}, "0 71 Home; 0 79 End", "tmux, PuTTY and the Linux console Home and End"},
    {{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, "0 82 Ins; 0 83 Del; 0 73 PgUp; 0 81 PgDn", "the editing block"},
    {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}, "0 59 F1; 0 60 F2; 0 61 F3; 0 62 F4", "F1-F4 as SS3"},
    {{"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"},
     "0 63 F5; 0 64 F6; 0 65 F7; 0 66 F8; 0 67 F9; 0 68 F10",
     "F5-F10"},
    {{"\x1b[23~\x1b[24~"}, "0 133 F11; 0 134 F12", "F11 and F12"},
    {{"\x1b[1;5D\x1b[1;5C"}, "0 115; 0 116", "Ctrl-Left and Ctrl-Right"},
    {{"\x1b[1;3A\x1b[1;2B"}, "0 152; 0 80 Down", "Alt-Up; Shift-Down is Down"},
    {{"\x1b[5;5~\x1b[6;3~"}, "0 132; 0 161", "Ctrl-PgUp and Alt-PgDn"},
    {{"\x1b[1;2P\x1b[1;5Q\x1b[15;3~\x1b[24;2~"}, "0 84; 0 95; 0 108; 0 136", "modified function keys"},
    {{"\x1b[1;7A"}, "0 152", "Ctrl-Alt-Up counts as Alt"},
    {{"\x1b[1;65A"}, "0 72 Up", "Caps Lock in the modifiers is ignored"},
    {{"\x1b[Z"}, "0 15", "Shift-Tab"},
    // the Linux console
    {{"\x1b[[A\x1b[[B\x1b[[E"}, "0 59 F1; 0 60 F2; 0 63 F5", "Linux console F1-F5"},
    {{"\x1b[G"}, "0 76", "the keypad's centre key"},
    // rxvt
    {{"\x1b[7~\x1b[8~\x1b[11~\x1b[14~"}, "0 71 Home; 0 79 End; 0 59 F1; 0 62 F4", "rxvt Home, End, F1, F4"},
    {{"\x1b[a\x1bOd\x1b[5^\x1b[3$"},
     "0 72 Up; 0 115; 0 132; 0 83 Del",
     "rxvt Shift-Up, Ctrl-Left, Ctrl-PgUp, Shift-Del"},
    {{"\x1b[25~\x1b[34~"}, "0 86; 0 93", "rxvt and Linux console Shift-F3 and Shift-F10"},
    {{"\x1b[11^"}, "0 94", "rxvt Ctrl-F1"},
    // kitty keyboard protocol and modifyOtherKeys
    {{"\x1b[27u"}, "27 Esc", "kitty Esc needs no delay"},
    {{"\x1b[97;3u\x1b[113;3u"}, "0 30 Alt-A; 0 16 Alt-Q", "kitty Alt-letters"},
    {{"\x1b[99;5u"}, "3 Ctrl-C", "kitty Ctrl-C"},
    {{"\x1b[97;2u"}, "65 A", "kitty Shift-a"},
    {{"\x1b[13;3u\x1b[9;2u\x1b[127;1u"}, "0 28; 0 15; 8 Backspace", "kitty Alt-Enter, Shift-Tab, Backspace"},
    {{"\x1b[97;3:3u"}, "", "kitty key release is not a key"},
    {{"\x1b[57399u\x1b[57419u\x1b[57358u"}, "48 0; 0 72 Up", "kitty keypad 0 and Up; Caps Lock dropped"},
    {{"\x1b[u\x1b[0u"}, "0 3; 0 3", "kitty code 0 is Ctrl-@ as the byte 0 is, never code 0 with scan 0"},
    {{"\x1b[27;3;97~\x1b[27;5;13~"}, "0 30 Alt-A; 10 Ctrl-J", "modifyOtherKeys Alt-A and Ctrl-Enter"},
    {{"\x1b[?1u\x1b[>4;2m\x1b[?62;22c"}, "", "answers to the start-up queries are not keys"},
    {{"\x1b[12;40R\x1b[1;2R"}, "0 86", "a late cursor report is dropped; CSI 1;2R is Shift-F3"},
    // UTF-8 input
    {{"\xc3\xa9\xe2\x94\x80"}, "130 é; 196 ─", "UTF-8 to code page 437"},
    {{"\xe2\x82\xac"
      "x"},
     "120 x",
     "the euro sign has no code and is dropped"},
    {{"\xc3", "\xa9"}, "130 é", "a UTF-8 character split across reads"},
    {{"\xa9z"}, "122 z", "a stray continuation byte is dropped"},
    {{"\xe0\x83\xa9z"}, "122 z", "an overlong form of e acute is dropped whole"},
    {{"\xed\xa0\x80z"}, "122 z", "a surrogate is dropped whole"},
    // sequences split across reads
    {{"\x1b[", "A"}, "0 72 Up", "split after the bracket"},
    {{"\x1b[1;", "5D"}, "0 115", "split inside the parameters"},
    {{"\x1b", "[24~"}, "0 134 F12", "split after Esc"},
    {{"\x1b[1;5"}, "", "a sequence cut off for good is dropped"},
    {{"\x1b[1\x1b[B"}, "0 80 Down", "a broken sequence does not swallow the next key"},
    {{"\x1b[?1049;2$y"}, "", "a mode report is not a key"},
};

TEST(KeyDecoder, DecodesEveryTerminalForm) {
    // EXPECT rather than ASSERT, so a failing row does not keep the later ones from running.
    for (const Case& c : cases) EXPECT_EQ(decode(c.reads), c.keys) << c.what << ": " << printable(c.reads);
}

// expire() is not called here: the final byte alone must complete the sequence. "\x1b[1;" and "2A"
// join to Shift-Up, which comes out as plain Up, scan code 72.
TEST(KeyDecoder, WaitsOnlyForUnfinishedSequences) {
    KeyDecoder d;
    d.feed("\x1b[1;");
    EXPECT_TRUE(d.waiting());
    EXPECT_FALSE(d.has_key());
    d.feed("2A");
    EXPECT_FALSE(d.waiting());
    EXPECT_EQ(d.take(), Key::extended(72));
}

TEST(KeyDecoder, RecordsTheTerminalsAnswers) {
    KeyDecoder d;
    d.feed("x\x1b[?5u\x1b[>4;1m\x1b[?1;2c");
    // The numbers are the parameters sent above, 5 and 1, and they differ so that a mix-up of the
    // two fields would show. They are read before any key is taken, so recording an answer must
    // not depend on emptying the key queue.
    EXPECT_EQ(d.replies().kitty_flags, 5);
    EXPECT_EQ(d.replies().modify_other_keys, 1);
    EXPECT_TRUE(d.replies().device_attributes);
    EXPECT_EQ(d.take(), Key::character('x'));  // typeahead survives the answers
}

}  // namespace
}  // namespace orvex
