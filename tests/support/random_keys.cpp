/*
 * Draws test keys from one seeded generator, so with the same library the same seed and calls
 * repeat a run.
 */
#include "tests/support/random_keys.h"

#include <malloc.h>

namespace orvex::testing {

KeyScript RandomKeys::next(int count) {
    KeyScript script;
    for (int i = 0; i < count; ++i) script.key(one());
    return script;
}

Key RandomKeys::one() {
    static constexpr std::uint8_t scans[] = {72, 80, 75, 77, 73, 81, 71,  79,  82, 83, 59, 60, 61, 62,
                                             63, 64, 65, 66, 67, 68, 133, 134, 15, 16, 30, 44, 50, 3};
    const int kind = std::uniform_int_distribution<int>(0, 999)(random_);
    auto pick = [&](int low, int high) {
        // Drawn as int and then narrowed, because the standard distribution does not support byte
        // types.
        return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(low, high)(random_));
    };
    if (kind < 10) return Key::character(27);   // Esc
    if (kind < 150) return Key::character(13);  // Enter
    if (kind < 400) return Key::character(pick('0', '9'));
    // An odd kind adds 32 for lower case: 'A' is 65, so 97 is 'a'.
    if (kind < 650) return Key::character(pick('A', 'Z') + (kind % 2 ? 32 : 0));
    if (kind < 700) return Key::character(8);  // Backspace
    // Entries are one byte each, so sizeof is also their count and the last index is 27.
    if (kind < 850) return Key::extended(scans[pick(0, sizeof scans - 1)]);
    if (kind < 950) return Key::character(pick(32, 126));
    if (kind < 980) return Key::character(pick(1, 255));
    return Key::extended(pick(1, 255));
}

std::size_t heap_in_use() { return mallinfo2().uordblks; }

}  // namespace orvex::testing
