/*
 * Tests UserInputWatch, which is fed mouse and key messages the way the input hooks see them, each
 * marked as injected or not. It decides whether the user's hand is on the mouse and counts the
 * user's own stop and pause hotkey presses. The fixture begins each watch with the cursor at
 * 100,100, Alt+F2 as the stop hotkey and Ctrl+P as the pause hotkey. The last tests check
 * RemoveRecordingEnding, which drops the events that ended a recording and keeps the timing of the
 * rest.
 */
#include "engine/UserInputWatch.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/Capture.h"

namespace {

constexpr std::uint32_t kMove = 0x0200, kLeftDown = 0x0201, kLeftUp = 0x0202, kWheel = 0x020A;
constexpr std::uint32_t kLeftShift = 0xA0, kLeftControl = 0xA2, kLeftAlt = 0xA4, kF2 = 0x71, kP = 0x50;
// Names for the injected flag the hooks pass with each message.
constexpr bool kInjected = true, kUser = false;

class UserInputWatchTest : public ::testing::Test {
protected:
    UserInputWatchTest() { watch.Begin({100, 100}, {kF2, kComboAlt}, {kP, kComboControl}); }

    // Sends the key down and then up, and reports only whether the down was taken.
    bool Press(std::uint32_t key, bool injected) {
        bool taken = watch.OnKey(WM_KEYDOWN_MESSAGE, key, injected);
        watch.OnKey(WM_KEYUP_MESSAGE, key, injected);
        return taken;
    }

    // Holds the modifier while the key is pressed; true when the key press was taken.
    bool PressWith(std::uint32_t modifier, std::uint32_t key, bool modifierInjected, bool keyInjected) {
        // While Alt is down, both downs are sent as the system-key message, as Windows reports
        // keys held with Alt.
        watch.OnKey(modifier == kLeftAlt ? WM_SYSKEYDOWN_MESSAGE : WM_KEYDOWN_MESSAGE, modifier, modifierInjected);
        bool taken = watch.OnKey(modifier == kLeftAlt ? WM_SYSKEYDOWN_MESSAGE : WM_KEYDOWN_MESSAGE, key, keyInjected);
        watch.OnKey(WM_KEYUP_MESSAGE, key, keyInjected);
        watch.OnKey(WM_KEYUP_MESSAGE, modifier, modifierInjected);
        return taken;
    }

    UserInputWatch watch;
};

TEST_F(UserInputWatchTest, TheRunsOwnInputIsNoHand) {
    for (int i = 0; i < 100; ++i) {
        // 100 injected moves from x 100 to 892, then injected clicks and a wheel turn: none of the
        // run's own input counts as a hand.
        watch.OnMouse(kMove, 100 + 8 * i, 300, kInjected);
    }
    watch.OnMouse(kLeftDown, 900, 300, kInjected);
    watch.OnMouse(kLeftUp, 900, 300, kInjected);
    watch.OnMouse(kWheel, 900, 300, kInjected);
    EXPECT_FALSE(watch.HandOnMouse());
}

// The user's moves count from where the cursor was, however the run's moves lie between them.
TEST_F(UserInputWatchTest, AHandMovingMoreThanFivePixelsFromWhereItBeganIsOnTheMouse) {
    const struct {
        int dx, dy;
        bool hand;
    } cases[] = {{5, 0, false}, {3, 4, false}, {6, 0, true}, {4, 4, true}, {0, -6, true}};
    for (const auto& c : cases) {
        // Each case begins again, so the hand seen in an earlier case does not carry over.
        watch.Begin({100, 100}, {}, {});
        watch.OnMouse(kMove, 500, 500, kInjected);
        watch.OnMouse(kMove, 500 + c.dx / 2, 500 + c.dy / 2, kUser);  // in two steps, a run's move between
        watch.OnMouse(kMove, 600, 600, kInjected);
        watch.OnMouse(kMove, 600 + c.dx - c.dx / 2, 600 + c.dy - c.dy / 2, kUser);
        EXPECT_EQ(watch.HandOnMouse(), c.hand) << c.dx << "," << c.dy;
    }
}

TEST_F(UserInputWatchTest, AnyButtonPressOrWheelTurnOfTheUserIsAHand) {
    // Each message is a button press or wheel turn. A fresh Begin before each one means that one
    // message alone has to count as a hand.
    for (std::uint32_t message : {kLeftDown, 0x0204u, 0x0207u, kWheel, 0x020Eu}) {
        watch.Begin({100, 100}, {}, {});
        watch.OnMouse(message, 100, 100, kUser);
        EXPECT_TRUE(watch.HandOnMouse()) << message;
    }
}

// Under Wine the run's moves and placings leave the X pointer where it was, and a window appearing
// under it is reported as a move of the user's to the pointer: no hand.
TEST_F(UserInputWatchTest, AMoveToWhereThePointerAlreadyWasIsNoHand) {
    watch.OnMouse(kMove, 700, 700, kInjected);
    watch.CursorPlacedAt({300, 200});
    // 100,100 is where the watch began, so the report there is no hand. The next move is 6 pixels
    // on and counts.
    watch.OnMouse(kMove, 100, 100, kUser);
    EXPECT_FALSE(watch.HandOnMouse());
    watch.OnMouse(kMove, 106, 100, kUser);
    EXPECT_TRUE(watch.HandOnMouse());
}

// Under Wine the run's own placing of the cursor reaches the hooks as a move that is not injected.
TEST_F(UserInputWatchTest, TheRunsPlacingOfTheCursorIsNoHand) {
    watch.CursorPlacedAt({486, 373});
    watch.CursorPlacedAt({900, 300});
    watch.OnMouse(kMove, 900, 300, kUser);
    watch.OnMouse(kMove, 486, 373, kUser);  // reported after the next placing
    watch.OnMouse(kMove, 100, 100, kUser);  // and put back where the X pointer stays
    EXPECT_FALSE(watch.HandOnMouse());
    watch.OnMouse(kMove, 486, 373, kUser);
    EXPECT_FALSE(watch.HandOnMouse());
    // 486,380 is 7 pixels from the placing at 486,373, which is more than the 5 allowed.
    watch.OnMouse(kMove, 486, 380, kUser);
    EXPECT_TRUE(watch.HandOnMouse()) << "the hand moved on from there";
}

TEST_F(UserInputWatchTest, WhatTheHandDidIsForgottenAfterAPause) {
    watch.OnMouse(kMove, 700, 700, kUser);
    watch.OnMouse(kLeftDown, 700, 700, kUser);
    // After ForgetHand, the earlier move and click no longer count.
    watch.ForgetHand();
    watch.CursorPlacedAt({100, 100});
    EXPECT_FALSE(watch.HandOnMouse());
}

TEST_F(UserInputWatchTest, OnlyTheUsersOwnHotkeyPressesAreTakenAndCounted) {
    EXPECT_FALSE(PressWith(kLeftAlt, kF2, kInjected, kInjected)) << "the run's Alt+F2 goes to the window";
    EXPECT_FALSE(PressWith(kLeftControl, kP, kInjected, kInjected));
    // Both the modifier and the key have to be the user's own: the run's held Ctrl with the user's
    // p is not taken.
    EXPECT_FALSE(PressWith(kLeftControl, kP, kInjected, kUser)) << "the run holds Ctrl, the user types p";
    EXPECT_FALSE(Press(kF2, kUser)) << "F2 without Alt";
    EXPECT_FALSE(PressWith(kLeftShift, kF2, kUser, kUser)) << "Shift+F2 is not Alt+F2";
    EXPECT_FALSE(watch.TakeStopPress());
    EXPECT_EQ(watch.TakePausePresses(), 0);

    EXPECT_TRUE(PressWith(kLeftControl, kP, kUser, kUser));
    EXPECT_TRUE(PressWith(0xA3, kP, kUser, kUser)) << "the right Ctrl key too";
    // TakePausePresses returns the count and resets it to zero. TakeStopPress likewise reports a
    // press only once.
    EXPECT_EQ(watch.TakePausePresses(), 2);
    EXPECT_EQ(watch.TakePausePresses(), 0);
    EXPECT_TRUE(PressWith(kLeftAlt, kF2, kUser, kUser));
    EXPECT_TRUE(watch.TakeStopPress());
    EXPECT_FALSE(watch.TakeStopPress());
}

// --- The ending of a recording ---------------------------------------------------------------

using EventFields = std::vector<std::tuple<int, int, int, int, std::uint32_t>>;

// Copies the type, x, y, wheelDelta and delay of each event into tuples, so EXPECT_EQ can compare
// the lists and print them.
EventFields Fields(const EventList& events) {
    EventFields fields;
    for (const InputEvent& e : events) {
        fields.emplace_back(e.type, e.x, e.y, e.wheelDelta, e.delay);
    }
    return fields;
}

// A key event carries its key code in the field Fields reads as x. The delay defaults to 10.
InputEvent Key(std::uint16_t type, std::int16_t key, std::uint32_t delay = 10) { return {type, key, 0, 0, delay}; }
InputEvent Mouse(std::uint16_t type, std::uint32_t delay = 10) { return {type, 900, 700, 0, delay}; }

TEST(RecordingEnding, TheStopButtonsPressAndReleaseAreLeftOut) {
    // The stop button's press and release and the move between them are dropped. The move left
    // last gets delay 0 in place of its 40.
    EventList events = {Key(EV_KEY_DOWN, 0x41), Key(EV_KEY_UP, 0x41, 300), Mouse(EV_MOUSE_MOVE, 40),
                        Mouse(EV_LBUTTON_DOWN, 90), Mouse(EV_MOUSE_MOVE, 5), Mouse(EV_LBUTTON_UP, 0)};
    RemoveRecordingEnding(events, RecordingEnd::StopButton, {0x71, kComboShift});
    EventList expected = {Key(EV_KEY_DOWN, 0x41), Key(EV_KEY_UP, 0x41, 300), Mouse(EV_MOUSE_MOVE, 0)};
    EXPECT_EQ(Fields(events), Fields(expected));
}

TEST(RecordingEnding, TheStopHotkeysKeysAreLeftOutKeepingTheTimeOfTheRest) {
    // Shift held for a capital, released, then Shift (repeating) + F2 with a move in between.
    EventList events = {Key(EV_KEY_DOWN, 0xA0), Key(EV_KEY_DOWN, 0x41), Key(EV_KEY_UP, 0x41),
                        Key(EV_KEY_UP, 0xA0, 200), Key(EV_KEY_DOWN, 0xA1, 30), Mouse(EV_MOUSE_MOVE, 20),
                        Key(EV_KEY_DOWN, 0xA1, 50), Key(EV_KEY_DOWN, 0x71, 60), Key(EV_KEY_UP, 0x71)};
    RemoveRecordingEnding(events, RecordingEnd::StopHotkey, {0x71, kComboShift});
    // Both Shift downs after the capital count as the hotkey's modifier and are dropped with F2.
    // The dropped Shift down's 30 is added to the Shift up before it, giving 230, so the move
    // still comes at the same time and, now last, gets delay 0.
    EventList expected = {Key(EV_KEY_DOWN, 0xA0), Key(EV_KEY_DOWN, 0x41), Key(EV_KEY_UP, 0x41),
                          Key(EV_KEY_UP, 0xA0, 230), Mouse(EV_MOUSE_MOVE, 0)};
    EXPECT_EQ(Fields(events), Fields(expected));
}

TEST(RecordingEnding, AnotherEndingLeavesEverythingWithTheLastDelayZero) {
    EventList events = {Mouse(EV_LBUTTON_DOWN), Mouse(EV_LBUTTON_UP, 0)};
    EventList kept = events;
    // An ending that is neither the stop button nor the hotkey leaves the events as they are; an
    // empty list with an empty hotkey stays empty.
    RemoveRecordingEnding(events, RecordingEnd::Other, {0x71, kComboShift});
    EXPECT_EQ(Fields(events), Fields(kept));
    EventList none;
    RemoveRecordingEnding(none, RecordingEnd::StopButton, {});
    EXPECT_TRUE(none.empty());
}

}  // namespace
