/*
 * Checks the editing operations on a record. Each operation reads the events and a selection and
 * returns an EventEdit. Applied replays the edit on a copy, and OldIndexOf and NewIndexOf map
 * indices between the old list and the new one. An event's delay is the wait after it, so
 * removing, dropping or simplifying has to decide where that wait goes. The tests check the delays
 * left, the index maps and, where time is meant to stay, the total. EventSelection keeps half-open
 * ranges sorted and joined. The last tests cover trimming the stop hotkey's presses from the end
 * of a record.
 */
#include "engine/EditOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <string>

namespace {

// The largest delay an event can hold; sums and scales that would pass it stop here.
constexpr std::uint32_t kLongestDelay = std::numeric_limits<std::uint32_t>::max();

InputEvent Event(std::uint16_t type, int x, int y, std::uint32_t delay) {
    return {type, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0, delay};
}

InputEvent Move(int x, int y, std::uint32_t delay = 10) { return Event(EV_MOUSE_MOVE, x, y, delay); }

EventSelection Select(std::initializer_list<EventRange> ranges) {
    EventSelection selection;
    for (EventRange range : ranges) {
        selection.Add(range);
    }
    return selection;
}

// Takes the events by value, so the edit changes only the copy.
EventList Applied(EventList events, const EventEdit& edit) {
    edit.ApplyTo(events);
    return events;
}

// Sums in 64 bits, since delays near kLongestDelay would overflow a 32-bit total.
std::uint64_t TotalTime(const EventList& events) {
    return std::accumulate(events.begin(), events.end(), std::uint64_t{0},
                           [](std::uint64_t sum, const InputEvent& event) { return sum + event.delay; });
}

// Six moves told apart by x (their index), with delays 10 to 50 and 0 at the end, as recorded.
const EventList kSix = {Move(0, 0, 10), Move(1, 0, 20), Move(2, 0, 30), Move(3, 0, 40), Move(4, 0, 50), Move(5, 0, 0)};

// The editor adds ranges as the user clicks, in any order.
TEST(EventSelectionTest, RangesAreSortedAndJoined) {
    struct Case {
        std::vector<EventRange> added;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
    };
    // A range {first, end} leaves out end. Touching ranges such as {0, 5} and {5, 6} join, and the
    // empty {50, 50} disappears.
    const Case cases[] = {
        {{{10, 20}, {30, 40}, {15, 35}}, {{10, 40}}},
        {{{30, 40}, {0, 5}, {5, 6}, {50, 50}}, {{0, 6}, {30, 40}}},
        {{{8, 9}, {1, 3}, {4, 5}, {2, 4}}, {{1, 5}, {8, 9}}},
    };
    for (const Case& c : cases) {
        EventSelection selection;
        for (EventRange range : c.added) {
            selection.Add(range);
        }
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        for (EventRange range : selection.Ranges()) {
            ranges.push_back({range.first, range.end});
        }
        EXPECT_EQ(ranges, c.ranges);
    }
}

// One removal case, checked both by deleting and by dropping with time kept. The x of each event
// in kSix equals its index.
struct RemovalCase {
    std::string name;
    std::vector<EventRange> ranges;
    std::vector<int> kept;  // x of the events left
    std::vector<std::uint32_t> deleteDelays;
    std::vector<std::uint32_t> dropDelays;
};

// Worked Middle case: removing 2 and 3 leaves event 1 before the gap. Delete gives event 1 the 40
// of event 3, the wait after the stretch. Drop gives it 20 + 30 + 40 = 90. Time dropped from the
// start goes to the last event, as in Start (10 + 20 = 30) and BothEnds (50 + 0 + 10 = 60).
const RemovalCase kRemovalCases[] = {
    {"Middle", {{2, 4}}, {0, 1, 4, 5}, {10, 40, 50, 0}, {10, 90, 50, 0}},
    {"Start", {{0, 2}}, {2, 3, 4, 5}, {30, 40, 50, 0}, {30, 40, 50, 30}},
    {"End", {{4, 6}}, {0, 1, 2, 3}, {10, 20, 30, 0}, {10, 20, 30, 90}},
    {"BothEnds", {{0, 1}, {5, 6}}, {1, 2, 3, 4}, {20, 30, 40, 0}, {20, 30, 40, 60}},
    {"TwoInTheMiddle", {{1, 2}, {3, 4}}, {0, 2, 4, 5}, {20, 40, 50, 0}, {30, 70, 50, 0}},
    {"TouchingRangesJoin", {{1, 2}, {2, 3}}, {0, 3, 4, 5}, {30, 40, 50, 0}, {60, 40, 50, 0}},
    {"PastTheEnd", {{4, 100}}, {0, 1, 2, 3}, {10, 20, 30, 0}, {10, 20, 30, 90}},
    {"Everything", {{0, 6}}, {}, {}, {}},
    {"Nothing", {}, {0, 1, 2, 3, 4, 5}, {10, 20, 30, 40, 50, 0}, {10, 20, 30, 40, 50, 0}},
};

class RemovalTest : public ::testing::TestWithParam<RemovalCase> {
protected:
    EventSelection Selection() const {
        EventSelection selection;
        for (EventRange range : GetParam().ranges) {
            selection.Add(range);
        }
        return selection;
    }

    // Checks the events left by x and delay, and checks both index maps. Kept events map back to
    // their old index; removed ones map to no new index.
    void ExpectResult(const EventEdit& edit, const std::vector<std::uint32_t>& delays) const {
        EventList result = Applied(kSix, edit);
        const std::vector<int>& kept = GetParam().kept;
        ASSERT_EQ(result.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(result[i].x, kept[i]) << i;
            EXPECT_EQ(result[i].delay, delays[i]) << i;
            EXPECT_EQ(edit.OldIndexOf(i), static_cast<std::size_t>(kept[i])) << i;
        }
        for (std::size_t old = 0; old < kSix.size(); ++old) {
            auto at = std::find(kept.begin(), kept.end(), static_cast<int>(old));
            std::optional<std::size_t> expected;
            if (at != kept.end()) {
                expected = static_cast<std::size_t>(at - kept.begin());
            }
            EXPECT_EQ(edit.NewIndexOf(old), expected) << old;
        }
    }
};

// A deleted stretch takes the wait that led to it; the one after it stays.
TEST_P(RemovalTest, DeleteRemovesTheStretchAndTheWaitBeforeIt) {
    ExpectResult(DeleteEvents(kSix, Selection()), GetParam().deleteDelays);
}

// Every event left keeps its time within the pass, and the pass its length.
TEST_P(RemovalTest, DropKeepsTheTimeOfEveryOtherEvent) {
    EventEdit edit = DropEventsKeepingTime(kSix, Selection());
    ExpectResult(edit, GetParam().dropDelays);
    // With nothing left, there is no pass whose length could be kept.
    if (!GetParam().kept.empty()) {
        EXPECT_EQ(TotalTime(Applied(kSix, edit)), TotalTime(kSix));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovalTest, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& info) { return info.param.name; });

TEST(DropEventsTest, DelaysAddUpToTheLongestADelayHolds) {
    // (kLongestDelay - 5) + 10 passes the largest delay, so the sum stops at kLongestDelay.
    EventList events = {Move(0, 0, kLongestDelay - 5), Move(1, 0, 10), Move(2, 0, 0)};
    EventList result = Applied(events, DropEventsKeepingTime(events, Select({{1, 2}})));
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].delay, kLongestDelay);
}

// Converting to a mouse-only record: key events and unknown codes go, their time stays.
TEST(DropEventsTest, NonMouseEventsAreKeysAndUnknownCodes) {
    // Events 0 and 1 (keys) and event 4 (an unknown code) form the two non-mouse ranges. Event 4's
    // 20 goes to the button press before it, 50 + 20 = 70. The wheel event's 277 is 0 + 200 + 77.
    EventList events = {Event(EV_KEY_DOWN, 0x41, 0, 200), Event(EV_KEY_UP, 0x41, 0, 77), Move(5, 5, 100),
                        Event(EV_LBUTTON_DOWN, 5, 5, 50),  Event(12, 0, 0, 20),          Event(EV_LBUTTON_UP, 5, 5, 30),
                        Event(EV_WHEEL, 5, 5, 0)};
    EventSelection keys = NonMouseEvents(events);
    ASSERT_EQ(keys.Ranges().size(), 2u);
    EventList mouse = Applied(events, DropEventsKeepingTime(events, keys));
    ASSERT_EQ(mouse.size(), 4u);
    EXPECT_EQ(mouse[1].delay, 70u);
    EXPECT_EQ(mouse[3].delay, 277u);  // the keys before the first mouse event: the wait before the next pass
    EXPECT_EQ(TotalTime(mouse), TotalTime(events));
}

// Pairs an edit builder with the delays before and after it. Each event is a move whose x is its
// index.
struct DelayCase {
    std::string name;
    EventEdit (*edit)(const EventList&);
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> after;
};

// Every case but InsertWait works on the events 1 to 3 of 5.
const DelayCase kDelayCases[] = {
    {"SetDelay", [](const EventList& e) { return SetDelays(e, Select({{1, 4}}), 250); },
     {10, 20, 30, 40, 50}, {10, 250, 250, 250, 50}},
    {"ScaleByHalfRoundsToNearest", [](const EventList& e) { return ScaleDelays(e, Select({{1, 4}}), 0.5); },
     {10, 3, 1, 1001, 50}, {10, 2, 1, 501, 50}},
    {"ScaleByAThird", [](const EventList& e) { return ScaleDelays(e, Select({{1, 4}}), 1.0 / 3); },
     {10, 1000, 2, 3, 50}, {10, 333, 1, 1, 50}},
    {"ScaleUpStopsAtTheLongestDelay", [](const EventList& e) { return ScaleDelays(e, Select({{1, 4}}), 2.5); },
     {10, 100, kLongestDelay / 2, kLongestDelay, 50}, {10, 250, kLongestDelay, kLongestDelay, 50}},
    {"ScaleByZero", [](const EventList& e) { return ScaleDelays(e, Select({{1, 4}}), 0.0); },
     {10, 20, 30, 40, 50}, {10, 0, 0, 0, 50}},
    {"LimitTakesOnlyWhatIsAbove", [](const EventList& e) { return LimitDelays(e, Select({{1, 4}}), 2000); },
     {9000, 1999, 2000, 2001, 9000}, {9000, 1999, 2000, 2000, 9000}},
    {"InsertWaitAddsToTheDelay", [](const EventList& e) { return InsertWait(e, 2, 1500); },
     {10, 20, 30, 40, 50}, {10, 20, 1530, 40, 50}},
    {"InsertWaitStopsAtTheLongestDelay", [](const EventList& e) { return InsertWait(e, 4, 100); },
     {10, 20, 30, 40, kLongestDelay - 1}, {10, 20, 30, 40, kLongestDelay}},
};

class DelayEditTest : public ::testing::TestWithParam<DelayCase> {};

// Scaling rounds to the nearest whole delay, with halves going up: 1.5 gives 2, 0.5 gives 1 and
// 500.5 gives 501, while 2/3 gives 1 and 1000/3 gives 333. LimitDelays only lowers delays above
// the limit. InsertWait adds to the delay of the event at the given index: 30 + 1500 = 1530. No
// case adds or removes events, so NewIndexOf must return each index unchanged.
TEST_P(DelayEditTest, ChangesTheDelaysOfTheSelectedEventsOnly) {
    EventList events;
    for (std::uint32_t delay : GetParam().before) {
        events.push_back(Move(static_cast<int>(events.size()), 7, delay));
    }
    EventEdit edit = GetParam().edit(events);
    EventList result = Applied(events, edit);
    ASSERT_EQ(result.size(), events.size());
    for (std::size_t i = 0; i < result.size(); ++i) {
        EXPECT_EQ(result[i].delay, GetParam().after[i]) << i;
        EXPECT_EQ(result[i].x, events[i].x);
        EXPECT_EQ(edit.NewIndexOf(i), i);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayEditTest, ::testing::ValuesIn(kDelayCases),
                         [](const auto& info) { return info.param.name; });

// A move is expected to go only if it lies within the tolerance of the segment between the events
// kept around it.
struct SimplifyCase {
    std::string name;
    EventList events;
    double tolerance;
    std::vector<std::size_t> kept;  // indices before the edit
};

// In CornerStays, (100, 0) lies 50 from the line between the ends, so it stays. In
// MoveBackPastTheEnd, 30 lies 10 beyond the end of the segment from 0 to 20. That is too far even
// though it sits on the same line, so distance is measured to the segment.
const SimplifyCase kSimplifyCases[] = {
    {"StraightLineKeepsItsEnds", {Move(0, 0), Move(10, 10), Move(20, 20), Move(30, 30), Move(40, 40, 0)}, 0, {0, 4}},
    {"WobbleWithinTheTolerance", {Move(0, 0), Move(10, 2), Move(20, -2), Move(30, 1), Move(40, 0, 0)}, 2, {0, 4}},
    {"CornerStays", {Move(0, 0), Move(50, 1), Move(100, 0), Move(100, 50), Move(100, 100, 0)}, 2, {0, 2, 4}},
    {"MoveBackPastTheEndIsNoLine", {Move(0, 0), Move(30, 0), Move(10, 0), Move(20, 0, 0)}, 1, {0, 1, 2, 3}},
    {"MoveBeforeAPressStays",
     {Move(0, 0), Move(10, 0), Move(20, 0), Event(EV_LBUTTON_DOWN, 30, 0, 5), Move(40, 0), Move(50, 0),
      Event(EV_LBUTTON_UP, 60, 0, 0)},
     1, {0, 2, 3, 5, 6}},
    {"MoveBeforeAWheelTurnOrAKeyStays",
     {Move(0, 0), Move(5, 0), Move(10, 0), Event(EV_WHEEL, 10, 0, 5), Move(20, 0), Move(30, 0),
      Event(EV_KEY_DOWN, 0x41, 0, 5), Move(40, 0), Move(50, 0), Move(60, 0, 0)},
     1, {0, 2, 3, 5, 6, 7, 9}},
    {"LineRunsFromThePressBeforeTheMoves",
     {Event(EV_LBUTTON_DOWN, 0, 0, 5), Move(10, 0), Move(20, 0), Move(30, 0, 0)}, 1, {0, 3}},
};

class SimplifyTest : public ::testing::TestWithParam<SimplifyCase> {};

// In MoveBeforeAPressStays, move 2 before the press and move 5 before the release stay, while 1
// and 4 go. In the wheel-and-key case, move 4 goes because it lies between the wheel turn and move
// 5, but move 7 right after the key stays.
TEST_P(SimplifyTest, DropsOnlyMovesOnTheLineBetweenThoseKept) {
    const EventList& events = GetParam().events;
    EventEdit edit = SimplifyPath(events, EventSelection::All(events.size()), GetParam().tolerance);
    EventList result = Applied(events, edit);
    ASSERT_EQ(result.size(), GetParam().kept.size());
    for (std::size_t i = 0; i < result.size(); ++i) {
        EXPECT_EQ(edit.OldIndexOf(i), GetParam().kept[i]) << i;
    }
    // Dropped moves pass their delays on, so the total stays.
    EXPECT_EQ(TotalTime(result), TotalTime(events));
}

INSTANTIATE_TEST_SUITE_P(Cases, SimplifyTest, ::testing::ValuesIn(kSimplifyCases),
                         [](const auto& info) { return info.param.name; });

TEST(SimplifyPathTest, MovesOutsideTheSelectionStay) {
    EventList line;
    for (int i = 0; i < 10; ++i) {
        line.push_back(Move(i * 10, 0));
    }
    EventList result = Applied(line, SimplifyPath(line, Select({{2, 5}}), 1));
    // 2 to 4 lie between 1 and 5, which stay.
    EXPECT_EQ(result.size(), 7u);
    EXPECT_EQ(result[1].x, 10);
    EXPECT_EQ(result[2].x, 50);
    // Move 1 takes the waits of the three dropped moves: 10 + 3 × 10 = 40.
    EXPECT_EQ(result[1].delay, 40u);
}

// A wandering hand with clicks, wheel turns and keys: every event that is not a move stays in
// its order, the move before it stays, the time stays, and each dropped move lies within the
// tolerance of the segment between the events kept around it.
TEST(SimplifyPathTest, KeepsEveryPressAndTheTimeOfARandomPath) {
    // About one event in 40 is a press, wheel turn or key at the pointer's place. Moves step x by
    // -5 to 5 and y by -2 to 4.
    std::mt19937 random(17);
    EventList events;
    int x = 500, y = 500;
    for (int i = 0; i < 5000; ++i) {
        std::uint32_t delay = random() % 30;
        if (random() % 40 == 0) {
            static const std::uint16_t kOthers[] = {EV_LBUTTON_DOWN, EV_LBUTTON_UP, EV_RBUTTON_DOWN, EV_WHEEL,
                                                    EV_KEY_DOWN};
            events.push_back(Event(kOthers[random() % 5], x, y, delay));
        } else {
            x += static_cast<int>(random() % 11) - 5;
            y += static_cast<int>(random() % 7) - 2;
            events.push_back(Move(x, y, delay));
        }
    }
    const double tolerance = 3;
    EventEdit edit = SimplifyPath(events, EventSelection::All(events.size()), tolerance);
    EventList result = Applied(events, edit);
    // At this tolerance the small steps are expected to let more than half the events go.
    ASSERT_LT(result.size(), events.size() / 2);
    EXPECT_EQ(TotalTime(result), TotalTime(events));

    std::optional<std::size_t> keptBefore;
    for (std::size_t old = 0; old < events.size(); ++old) {
        std::optional<std::size_t> now = edit.NewIndexOf(old);
        if (events[old].type != EV_MOUSE_MOVE) {
            ASSERT_TRUE(now) << old;
            // Requires the event just before each non-move to be kept, whatever its type.
            ASSERT_TRUE(old == 0 || edit.NewIndexOf(old - 1)) << "the move before " << old;
        }
        if (now) {
            keptBefore = now;
            continue;
        }
        // A dropped move must have a kept event before it to measure from.
        ASSERT_TRUE(keptBefore);
        const InputEvent& start = result[*keptBefore];
        // Kept events keep their order, so the next kept one sits right after keptBefore in the
        // result.
        const InputEvent& end = result[*keptBefore + 1];
        double sx = end.x - start.x, sy = end.y - start.y, px = events[old].x - start.x, py = events[old].y - start.y;
        // Projects the point onto the segment and clamps it to the segment's ends. The max(1.0,
        // ...) keeps a zero-length segment from dividing by zero, so the distance is then taken
        // from start.
        double t = std::clamp((px * sx + py * sy) / std::max(1.0, sx * sx + sy * sy), 0.0, 1.0);
        // The 1e-9 allows for floating-point error at exactly the tolerance.
        EXPECT_LE(std::hypot(px - t * sx, py - t * sy), tolerance + 1e-9) << old;
    }
}

}  // namespace

namespace {

// Windows virtual-key codes used by the trim cases.
constexpr std::uint16_t kVkF2 = 0x71;
constexpr std::uint16_t kVkLShift = 0xA0;
constexpr std::uint16_t kVkRShift = 0xA1;
constexpr std::uint16_t kVkLControl = 0xA2;
constexpr std::uint16_t kVkA = 0x41;

// Key events keep the key code in x, as in the Capture tests.
InputEvent Down(std::uint16_t key, std::uint32_t delay = 5) { return Event(EV_KEY_DOWN, key, 0, delay); }
InputEvent Up(std::uint16_t key, std::uint32_t delay = 5) { return Event(EV_KEY_UP, key, 0, delay); }

// kept counts the events left at the front; everything after them is expected to be cut.
struct TrimCase {
    const char* name;
    EventList events;
    StopHotkeyKeys hotkey;
    std::size_t kept;  // events left at the front
};

// F2 with only the first flag set, which the cases name Shift+F2. CtrlShiftF2 sets the second flag
// too.
const StopHotkeyKeys kShiftF2 = {kVkF2, true, false, false};

// Presses are cut only at the very end and only with the hotkey's own modifiers. A left or right
// shift both work, and an earlier shift already let go stays. A missing main key, a later key or
// an extra Ctrl means nothing is cut.
const TrimCase kTrimCases[] = {
    {"ShiftAndF2Pressed", {Move(1, 1), Down(kVkLShift), Down(kVkF2, 0)}, kShiftF2, 1},
    {"PressedAndLetGo", {Move(1, 1), Down(kVkLShift), Down(kVkF2), Up(kVkF2), Up(kVkLShift, 0)}, kShiftF2, 1},
    {"RightShift", {Move(1, 1), Down(kVkRShift), Down(kVkF2, 0)}, kShiftF2, 1},
    {"ShiftLetGoBeforeStays",
     {Down(kVkLShift), Down(kVkA), Up(kVkA), Up(kVkLShift), Down(kVkLShift), Down(kVkF2, 0)}, kShiftF2, 4},
    {"MainKeyNeverPressed", {Move(1, 1), Down(kVkLShift, 0)}, kShiftF2, 2},
    {"AnotherKeyAtTheEnd", {Move(1, 1), Down(kVkLShift), Down(kVkF2), Down(kVkA, 0)}, kShiftF2, 4},
    {"ModifierNotInTheHotkey", {Move(1, 1), Down(kVkLControl), Down(kVkF2, 0)}, kShiftF2, 2},
    {"CtrlShiftF2", {Move(1, 1), Down(kVkLControl), Down(kVkLShift), Down(kVkF2, 0)},
     {kVkF2, true, true, false}, 1},
    {"OnlyTheHotkey", {Down(kVkLShift), Down(kVkF2, 0)}, kShiftF2, 0},
    {"NoEvents", {}, kShiftF2, 0},
};

class TrimStopHotkeyTest : public ::testing::TestWithParam<TrimCase> {};

// The record ends with the event before the presses, which takes the wait after them (none).
TEST_P(TrimStopHotkeyTest, CutsTheHotkeysPressesAtTheEnd) {
    const TrimCase& c = GetParam();
    // Expected is the front of the record, up to kept events.
    EventList expected(c.events.begin(), c.events.begin() + static_cast<std::ptrdiff_t>(c.kept));
    // When something was cut, the last kept event takes the final event's delay.
    if (!expected.empty() && c.kept < c.events.size()) {
        expected.back().delay = c.events.back().delay;
    }
    EventList trimmed = Applied(c.events, TrimStopHotkeyPresses(c.events, c.hotkey));
    ASSERT_EQ(trimmed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(trimmed[i].type, expected[i].type) << i;
        EXPECT_EQ(trimmed[i].x, expected[i].x) << i;
        EXPECT_EQ(trimmed[i].delay, expected[i].delay) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimStopHotkeyTest, ::testing::ValuesIn(kTrimCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
