// Raw mode as the programs need it: every key reaches them untranslated, and what they send
// reaches the terminal as sent.

#include <gtest/gtest.h>

#include "platform/terminal/tty_modes.h"

namespace orvex {
namespace {

termios cooked_modes() {
    termios t{};
    t.c_iflag = ICRNL | IXON | BRKINT;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ECHO | ICANON | ISIG | IEXTEN;
    t.c_cflag = CS7 | PARENB | CREAD;
    return t;
}

TEST(TtyModes, RawModesLetKeysAndBytesThroughUntouched) {
    const termios raw = raw_modes(cooked_modes());
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | BRKINT), 0u) << "Enter stays 13, Ctrl-S and Ctrl-Q are keys";
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u) << "Ctrl-C is a key";
    EXPECT_EQ(raw.c_oflag & OPOST, 0u) << "a row move of \\r\\n is not sent as \\r\\r\\n";
    EXPECT_EQ(raw.c_cflag & (CSIZE | PARENB), static_cast<tcflag_t>(CS8));
    EXPECT_NE(raw.c_cflag & CREAD, 0u) << "other settings are kept";
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
}

}  // namespace
}  // namespace orvex
