/*
 * Checks the length computed for a tone given in timer ticks, and that starting a tone on
 * something other than a console reports failure.
 */
#include "platform/terminal/pc_speaker.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace orvex {
namespace {

using namespace std::chrono;

TEST(PcSpeaker, ToneLengthIsInTicksOfThePcTimer) {
    EXPECT_NEAR(duration<double>(tone_duration(18.2065)).count(), 1.0, 0.001) << "18.2 ticks a second";
    // One tick lasts 1 / 18.2065 of a second, about 0.0549.
    EXPECT_NEAR(duration<double>(tone_duration(1)).count(), 0.0549, 0.0001);
    EXPECT_EQ(tone_duration(0).count(), 0);
    EXPECT_EQ(tone_duration(-3).count(), 0) << "a negative length is no tone, not a huge one";
}

TEST(PcSpeaker, NoToneWhereThereIsNoConsoleSpeaker) {
    int fds[2];
    // The write end of a pipe is a valid, open descriptor, so the refusal comes from what it
    // refers to.
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_FALSE(start_console_tone(fds[1], 440)) << "not a virtual console: the caller beeps instead";
    EXPECT_FALSE(start_console_tone(fds[1], 5)) << "below the speaker's range";
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
}  // namespace orvex
