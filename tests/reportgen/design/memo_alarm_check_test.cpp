// The memo alarm at the start of every pick, on a fixed clock.

#include <gtest/gtest.h>

#include "platform/console/headless_console.h"
#include "tests/reportgen/design_session.h"
#include "tests/support/golden.h"

namespace orvex::reportgen::testing {
namespace {

using orvex::testing::text_at;

// The three Enters end the heading, take Regular print and take Business Format; the alarm check
// runs on reaching the pick.
constexpr std::string_view to_first_pick = "YASales{Enter}{Enter}{Enter}";

// The device keeps its events for the whole session, so this is a running total: 10 after one
// alarm, 20 after two.
int tones(const HeadlessDevice& device) {
    int n = 0;
    for (const auto& e : device.events()) n += e.kind == SoundEvent::Kind::Tone;
    return n;
}

SoundEvent first_tone(const HeadlessDevice& device) {
    for (const auto& e : device.events())
        if (e.kind == SoundEvent::Kind::Tone) return e;
    return {};
}

TEST(MemoAlarm, DueFromItsTimeOnAtEveryPick) {
    struct Case {
        const char* alarm;  // nullptr: no ALRM file
        ClockReading now;
        bool due;
    };
    // Only the time of day counts: 14:29:59 is one second early, 14:30:00 is due, and 23:00 on
    // another date is due as well.
    const Case cases[] = {
        {"14:30:00", {1991, 6, 15, 14, 29, 59}, false},
        {"14:30:00", {1991, 6, 15, 14, 30, 0}, true},
        {"14:30:00", {1992, 1, 1, 23, 0, 0}, true},  // any day
        {nullptr, {1991, 6, 15, 0, 0, 0}, true},     // zero bytes sort below every time
    };
    for (const Case& c : cases) {
        DesignSession s;
        write_seven_field_folder(s.fixture(), c.alarm);
        // Set before the keys, since they lead straight into the first check.
        s.rig().clock().set(c.now);
        s.keys(to_first_pick);
        EXPECT_EQ(tones(s.rig().device()), c.due ? 10 : 0) << (c.alarm ? c.alarm : "none");
        EXPECT_EQ(text_at(s.screen(), 16, 35, 10), c.due ? "Memo Alarm" : "          ");
        if (c.due) {
            EXPECT_EQ(first_tone(s.rig().device()), (SoundEvent{SoundEvent::Kind::Tone, 791, 1}));
            // Field 1 and an empty spacing entry finish the first pick.
            s.keys("1{Enter}{Enter}");  // and again at the next pick
            EXPECT_EQ(tones(s.rig().device()), 20);
        }
    }
}

TEST(MemoAlarm, Screen) {
    DesignSession s;
    write_seven_field_folder(s.fixture(), "11:00:00");
    s.keys(to_first_pick);
    EXPECT_SCREEN(s.screen(), "reportgen/design/memo_alarm");
}

}  // namespace
}  // namespace orvex::reportgen::testing
