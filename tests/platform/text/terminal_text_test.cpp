#include "platform/text/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

// What may not reach the terminal raw, as a message shows it (escaped) and as a list shows it ("?").
struct Case {
    std::string text, escaped, questioned;
    const char* what;
};

const Case cases[] = {
    {"Avery 5160", "Avery 5160", "Avery 5160", "plain text passes"},
    {"caf\xc3\xa9 \xe2\x94\x80", "caf\xc3\xa9 \xe2\x94\x80", "caf\xc3\xa9 \xe2\x94\x80", "printable UTF-8 passes"},
    {"a\x1b[2J\x7f", "a\\x1b[2J\\x7f", "a?[2J?", "C0 and DEL"},
    {"\xc2\x9bz", "U+009Bz", "??z", "a C1 control: one \"?\" a byte"},
    {"\xe9t\xe2\x94", "\\xe9t\\xe2\\x94", "?t??", "bytes that are no UTF-8, a sequence cut short"},
    {"\xc0\xaf", "\\xc0\\xaf", "??", "an overlong form"},
    {"one\ntwo", "one\ntwo", "one?two", "a line feed stays only in a message"},
};

TEST(TerminalText, NothingReadDrivesTheTerminal) {
    for (const Case& c : cases) {
        EXPECT_EQ(terminal_text(c.text), c.escaped) << c.what;
        EXPECT_EQ(printable_text(c.text), c.questioned) << c.what;
    }
}

}  // namespace
}  // namespace orvex
