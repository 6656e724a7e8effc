/*
 * Checks how Capture turns mouse and keyboard hook messages into InputEvents and times them, using
 * FakePlatform, whose now field the tests move forward in microseconds. A table drives one test
 * per message. The other tests check three things: each delay is the rounded gap to the next
 * event, rounding errors do not pile up over a long recording, and Clear drops the time that
 * passed before it.
 */
#include "engine/Capture.h"

#include <gtest/gtest.h>

#include <numeric>

#include "EngineFakes.h"

namespace {

struct MessageCase {
    const char* name;
    bool keyboard;
    std::uint32_t message;
    std::uint32_t data;  // mouse data or virtual key
    bool recorded;
    InputEvent expected;  // delay always 0 for a single event
};

// Every mouse case reports position (11, -22). Only the double-clicks, the extra button, the
// horizontal wheel and keyboard message 0x0102 are expected to be left out.
const MessageCase kMessages[] = {
    {"Move", false, 0x0200, 0, true, {EV_MOUSE_MOVE, 11, -22, 0, 0}},
    {"LeftDown", false, 0x0201, 0, true, {EV_LBUTTON_DOWN, 11, -22, 0, 0}},
    {"LeftUp", false, 0x0202, 0, true, {EV_LBUTTON_UP, 11, -22, 0, 0}},
    {"LeftDoubleClick", false, 0x0203, 0, false, {}},
    {"RightDown", false, 0x0204, 0, true, {EV_RBUTTON_DOWN, 11, -22, 0, 0}},
    {"RightUp", false, 0x0205, 0, true, {EV_RBUTTON_UP, 11, -22, 0, 0}},
    {"RightDoubleClick", false, 0x0206, 0, false, {}},
    {"MiddleDown", false, 0x0207, 0, true, {EV_MBUTTON_DOWN, 11, -22, 0, 0}},
    {"MiddleUp", false, 0x0208, 0, true, {EV_MBUTTON_UP, 11, -22, 0, 0}},
    {"MiddleDoubleClick", false, 0x0209, 0, false, {}},
    {"WheelTowardsUser", false, 0x020A, 0xFF880000u, true, {EV_WHEEL, 11, -22, -120, 0}},
    {"ExtraButton", false, 0x020B, 0x00010000u, false, {}},
    {"HorizontalWheel", false, 0x020E, 0x00780000u, false, {}},
    {"KeyDown", true, 0x0100, 0x41, true, {EV_KEY_DOWN, 0x41, 0, 0, 0}},
    {"KeyUp", true, 0x0101, 0x41, true, {EV_KEY_UP, 0x41, 0, 0, 0}},
    {"SysKeyDownWhileAltHeld", true, 0x0104, 0x73, true, {EV_KEY_DOWN, 0x73, 0, 0, 0}},
    {"SysKeyUp", true, 0x0105, 0x12, true, {EV_KEY_UP, 0x12, 0, 0, 0}},
    {"OtherKeyboardMessage", true, 0x0102, 0x41, false, {}},
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class CaptureMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(CaptureMessageTest, MapsHookMessagesToEvents) {
    const MessageCase& c = GetParam();
    FakePlatform platform;
    Capture capture(platform, true);
    if (c.keyboard) {
        capture.OnKeyMessage(c.message, c.data);
    } else {
        capture.OnMouseMessage(c.message, 11, -22, c.data);
    }
    // A message that is left out must add nothing at all.
    ASSERT_EQ(capture.Events().size(), c.recorded ? 1u : 0u);
    if (c.recorded) {
        const InputEvent e = capture.Events()[0];
        EXPECT_EQ(e.type, c.expected.type);
        EXPECT_EQ(e.x, c.expected.x);
        EXPECT_EQ(e.y, c.expected.y);
        // For WheelTowardsUser, the high 16 bits of the data, 0xFF88, read as a signed number give
        // the -120 expected here.
        EXPECT_EQ(e.wheelDelta, c.expected.wheelDelta);
        EXPECT_EQ(e.delay, 0u) << "a recording of one action has delay 0";
    }
}

// Each case's name becomes the test's suffix, so a failure names the message.
INSTANTIATE_TEST_SUITE_P(Messages, CaptureMessageTest, ::testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Capture, DelayIsTheGapAfterEachEventAndTheLastIsZero) {
    FakePlatform platform;
    Capture capture(platform, false);
    capture.OnMouseMessage(0x0201, 1, 1, 0);
    // 250400 µs, rounded to whole milliseconds, gives the first event its delay of 250. No event
    // follows the last one, so its delay is 0.
    platform.now += 250400;
    capture.OnMouseMessage(0x0202, 1, 1, 0);
    ASSERT_EQ(capture.Events().size(), 2u);
    EXPECT_EQ(capture.Events()[0].delay, 250u);
    EXPECT_EQ(capture.Events()[1].delay, 0u);
}

TEST(Capture, RoundedDelaysAddUpToTheRecordingsLength) {
    FakePlatform platform;
    Capture capture(platform, true);
    constexpr int kMoves = 5000;
    constexpr std::int64_t kGapMicros = 7812;  // a mouse reporting at 128 Hz
    for (int i = 0; i < kMoves; ++i) {
        capture.OnMouseMessage(0x0200, i, i, 0);
        platform.now += kGapMicros;
    }
    const EventList& events = capture.Events();
    std::uint64_t sum = std::accumulate(events.begin(), events.end(), std::uint64_t{0},
                                        [](std::uint64_t total, const InputEvent& e) { return total + e.delay; });
    // 4999 gaps of 7812 µs make 39052188 µs, which rounds to 39052 ms. Rounding each gap alone to
    // 8 would give 39992, so the capture has to carry the leftover fractions from gap to gap.
    EXPECT_EQ(sum, static_cast<std::uint64_t>(((kMoves - 1) * kGapMicros + 500) / 1000));
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        // Carrying the fractions leaves every delay but the last at either 7 or 8.
        ASSERT_TRUE(events[i].delay == 7 || events[i].delay == 8) << i << ": " << events[i].delay;
    }
}

TEST(Capture, ClearStartsANewRecording) {
    FakePlatform platform;
    Capture capture(platform, true);
    capture.OnMouseMessage(0x0200, 1, 1, 0);
    platform.now += 40000;
    // The 40 ms before Clear must not reach the new recording: its first delay is only the 10 ms
    // up to the next move.
    capture.Clear();
    capture.OnMouseMessage(0x0200, 2, 2, 0);
    platform.now += 10000;
    capture.OnMouseMessage(0x0200, 3, 3, 0);
    ASSERT_EQ(capture.Events().size(), 2u);
    EXPECT_EQ(capture.Events()[0].delay, 10u);
}

}  // namespace
