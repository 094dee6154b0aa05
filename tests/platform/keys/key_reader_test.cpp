/*
 * Tests KeyReader, which joins a byte source to the key decoder and decides how long each read may
 * wait. ScriptedSource plays the terminal: it hands out prepared read results and records the
 * timeouts asked for, so the Esc delay is checked without real waiting. A timeout of -1 blocks, 0
 * polls, and a positive one limits the wait for the rest of a key.
 */
#include "platform/keys/key_reader.h"

#include <gtest/gtest.h>

#include <deque>

namespace orvex {
namespace {

// A script of reads: bytes, or a wait that runs out (the user typed nothing in time), or a
// signal waking the reader. The timeouts asked for are recorded.
class ScriptedSource final : public ByteSource {
public:
    struct Step {
        ReadResult result;
        std::string bytes;
    };
    explicit ScriptedSource(std::deque<Step> steps) : steps_(std::move(steps)) {}
    // Records the timeout before looking at the script, so a read past its end is recorded too;
    // such a read reports Ended. Bytes are appended, leaving what into already holds.
    ReadResult read(std::string& into, int timeout_ms) override {
        timeouts.push_back(timeout_ms);
        if (steps_.empty()) return ReadResult::Ended;
        Step s = steps_.front();
        steps_.pop_front();
        into += s.bytes;
        return s.result;
    }
    std::vector<int> timeouts;

private:
    std::deque<Step> steps_;
};

using Kind = KeyReader::Event::Kind;
constexpr auto bytes = ReadResult::Bytes;
constexpr auto quiet = ReadResult::TimedOut;

TEST(KeyReader, LoneEscIsTheEscKeyOnceTheDelayRunsOut) {
    ScriptedSource src({{bytes, "\x1b"}, {quiet, ""}});
    KeyReader reader(src, std::chrono::milliseconds(25));
    const auto ev = reader.next(KeyWait::Yes);
    EXPECT_EQ(ev.kind, Kind::Key);
    EXPECT_EQ(ev.key, Key::character(27));
    EXPECT_EQ(src.timeouts, (std::vector<int>{-1, 25})) << "blocks for the key, then waits the Esc delay";
}

TEST(KeyReader, EscThenALetterWithinTheDelayIsAlt) {
    // The q arrives in place of a timeout, so both bytes make one key, Alt-Q with scan code 16.
    ScriptedSource src({{bytes, "\x1b"}, {bytes, "q"}});
    KeyReader reader(src, std::chrono::milliseconds(25));
    EXPECT_EQ(reader.next(KeyWait::Yes).key, Key::extended(16));
}

TEST(KeyReader, PollingAnswersAtOnceAndSignalsWakeTheWait) {
    ScriptedSource src({{quiet, ""}, {ReadResult::Woken, ""}, {bytes, "\x1b[5~x"}});
    KeyReader reader(src, std::chrono::milliseconds(25));
    EXPECT_EQ(reader.next(KeyWait::No).kind, Kind::NoKey);
    EXPECT_EQ(reader.next(KeyWait::Yes).kind, Kind::Woken);
    // This read brings both PgUp (73) and x; the x must be kept for the next call.
    EXPECT_EQ(reader.next(KeyWait::Yes).key, Key::extended(73));
    EXPECT_EQ(reader.next(KeyWait::No).key, Key::character('x')) << "the rest of a read waits for the next call";
    EXPECT_EQ(reader.next(KeyWait::Yes).kind, Kind::Ended);
    EXPECT_EQ(src.timeouts.front(), 0);
}

TEST(KeyReader, InputEndingAfterALoneEscStillDeliversIt) {
    // The script is empty after the Esc, so the read that waits out the delay reports Ended. The
    // held Esc has to be delivered first and the end reported on the following call.
    ScriptedSource src({{bytes, "\x1b"}});
    KeyReader reader(src, std::chrono::milliseconds(25));
    EXPECT_EQ(reader.next(KeyWait::Yes).key, Key::character(27));
    EXPECT_EQ(reader.next(KeyWait::Yes).kind, Kind::Ended);
}

// With no Esc delay (modifyOtherKeys, or ORVEX_ESCDELAY=0) a lone Esc is the Esc key at once,
// but a sequence split across two reads is still waited for and decodes whole.
TEST(KeyReader, NoEscDelayStillWaitsForTheRestOfASequence) {
    ScriptedSource src({{bytes, "\x1b[1;"}, {bytes, "5D"}, {bytes, "\x1b"}, {quiet, ""}});
    KeyReader reader(src, std::chrono::milliseconds(0));
    EXPECT_EQ(reader.next(KeyWait::Yes).key, Key::extended(115));
    EXPECT_EQ(reader.next(KeyWait::Yes).key, Key::character(27));
    // The unfinished Esc [1; is given 25 ms although the delay is 0; the lone Esc gets the 0.
    EXPECT_EQ(src.timeouts, (std::vector<int>{-1, 25, -1, 0}));
}

TEST(KeyReader, EscDelaySetting) {
    EXPECT_EQ(esc_delay_from(nullptr).count(), 25);
    EXPECT_EQ(esc_delay_from("").count(), 25);
    EXPECT_EQ(esc_delay_from("100").count(), 100);
    // Zero is a valid setting and must not be taken for a missing one.
    EXPECT_EQ(esc_delay_from("0").count(), 0);
    EXPECT_EQ(esc_delay_from("-5").count(), 25) << "nonsense falls back to the default";
    // The whole text must be a number; a leading 12 is not enough.
    EXPECT_EQ(esc_delay_from("12ms").count(), 25);
    // Too large for a 32-bit int: the default is used, not the largest value that fits.
    EXPECT_EQ(esc_delay_from("99999999999").count(), 25);
}

}  // namespace
}  // namespace orvex
