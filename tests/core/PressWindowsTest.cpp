#include "engine/PressWindows.h"

#include <gtest/gtest.h>

namespace {

struct FollowCase {
    const char* name;
    ScreenPoint recorded;
    WindowRect then;
    WindowRect now;
    ScreenPoint expected;
};

class FollowPointTest : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowPointTest, PointKeepsItsPlaceInTheWindow) {
    const FollowCase& c = GetParam();
    EXPECT_EQ(FollowPoint(c.recorded, c.then, c.now), c.expected);
}

// A window of 300 x 300 at (100, 100) in each case, moved and resized as the case says.
INSTANTIATE_TEST_SUITE_P(
    PressWindows, FollowPointTest,
    ::testing::Values(
        FollowCase{"UnmovedWindowKeepsThePoint", {250, 120}, {100, 100, 300, 300}, {100, 100, 300, 300}, {250, 120}},
        FollowCase{"MovedWindowMovesThePoint", {250, 120}, {100, 100, 300, 300}, {500, 40, 300, 300}, {650, 60}},
        FollowCase{"MoveToNegativeScreenSide", {110, 390}, {100, 100, 300, 300}, {-900, -20, 300, 300}, {-890, 270}},
        FollowCase{"NearTopLeftKeepsDistanceToIt", {120, 130}, {100, 100, 300, 300}, {0, 0, 600, 450}, {20, 30}},
        FollowCase{"NearBottomRightKeepsDistanceToIt", {380, 390}, {100, 100, 300, 300}, {0, 0, 600, 450}, {580, 440}},
        FollowCase{"MiddleKeepsItsShare", {250, 250}, {100, 100, 300, 300}, {0, 0, 600, 450}, {300, 225}},
        FollowCase{"EachAxisOnItsOwn", {120, 250}, {100, 100, 300, 300}, {0, 0, 300, 600}, {20, 300}},
        FollowCase{"ShrunkWindowKeepsThePointInside", {390, 390}, {100, 100, 300, 300}, {0, 0, 5, 5}, {0, 0}},
        FollowCase{"MoveOutsideTheWindowIsNotPulledIn", {50, 500}, {100, 100, 300, 300}, {0, 0, 600, 600}, {-50, 700}}),
    [](const auto& info) { return std::string(info.param.name); });

WindowOnScreen OnScreen(std::uintptr_t handle, const wchar_t* className, const wchar_t* title, const wchar_t* image) {
    return {handle, {className, title, image}, {0, 0, 100, 100}};
}

struct MatchCase {
    const char* name;
    std::vector<WindowOnScreen> windows;
    int expected;
};

class MatchWindowTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchWindowTest, RecordedWindowIsFoundByClassProgramAndTitle) {
    const WindowIdentity wanted = {L"Notepad", L"a.txt - Notepad", L"notepad.exe"};
    EXPECT_EQ(MatchWindow(wanted, GetParam().windows), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    PressWindows, MatchWindowTest,
    ::testing::Values(
        MatchCase{"NoWindows", {}, -1},
        MatchCase{"SameTitleAmongOthers",
                  {OnScreen(1, L"Notepad", L"b.txt - Notepad", L"notepad.exe"),
                   OnScreen(2, L"Notepad", L"a.txt - Notepad", L"notepad.exe")},
                  1},
        MatchCase{"OnlyWindowOfItsKindWithAnotherTitle",
                  {OnScreen(1, L"Edit", L"a.txt - Notepad", L"notepad.exe"),
                   OnScreen(2, L"Notepad", L"Untitled - Notepad", L"NOTEPAD.EXE")},
                  1},
        MatchCase{"TwoOfItsKindWithOtherTitles",
                  {OnScreen(1, L"Notepad", L"b.txt - Notepad", L"notepad.exe"),
                   OnScreen(2, L"Notepad", L"c.txt - Notepad", L"notepad.exe")},
                  -1},
        MatchCase{"SameTitleOfAnotherProgram", {OnScreen(1, L"Notepad", L"a.txt - Notepad", L"wordpad.exe")}, -1},
        MatchCase{"SameTitleOfAnotherClass", {OnScreen(1, L"Edit", L"a.txt - Notepad", L"notepad.exe")}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

InputEvent At(std::uint16_t type, std::int16_t x = 0, std::int16_t y = 0) { return {type, x, y, 0, 10}; }

TEST(PressWindowsTest, MovesReleasesAndDragsFollowTheirPress) {
    const EventList events = {
        At(EV_MOUSE_MOVE),  At(EV_LBUTTON_DOWN), At(EV_MOUSE_MOVE), At(EV_LBUTTON_UP),  // a drag: entry 0
        At(EV_KEY_DOWN),    At(EV_MOUSE_MOVE),   At(EV_RBUTTON_DOWN), At(EV_RBUTTON_UP),  // no window
        At(EV_MOUSE_MOVE),  At(EV_MBUTTON_DOWN), At(EV_MBUTTON_UP),  At(EV_MOUSE_MOVE),  // entry 1, then none
    };
    PressWindows presses(2);
    presses[0].eventIndex = 1;
    presses[1].eventIndex = 9;
    EXPECT_EQ(FollowedPressOfEvents(events, presses),
              (std::vector<int>{0, 0, 0, 0, -1, -1, -1, -1, 1, 1, 1, -1}));
}

TEST(PressWindowsTest, EncodedPressesDecodeAgainstTheirEvents) {
    const EventList events = {At(EV_MOUSE_MOVE, 5, 5), At(EV_LBUTTON_DOWN, 50, 60), At(EV_LBUTTON_UP, 50, 60),
                              At(EV_RBUTTON_DOWN, -300, 20)};
    const PressWindows presses = {
        {1, {L"Notepad", L"Untitled - Notepad", L"notepad.exe"}, {40, 40, 640, 480}},
        {3, {L"#32770", std::wstring(kWindowTextLimit + 20, L'x'), L"\u65e5\u672c.exe"}, {-400, 0, 200, 100}},
    };
    PressWindows decoded;
    std::vector<std::uint8_t> payload = EncodePressWindows(presses);
    ASSERT_TRUE(DecodePressWindows(payload.data(), payload.size(), events, decoded));
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0], presses[0]);
    EXPECT_EQ(decoded[1].window.title.size(), kWindowTextLimit) << "long titles are cut when written";
    EXPECT_EQ(decoded[1].window.imageName, presses[1].window.imageName);
    EXPECT_EQ(PressOffset(events[3], decoded[1]), (ScreenPoint{100, 20}));

    PressWindows swapped = {presses[1], presses[0]};
    payload = EncodePressWindows(swapped);
    EXPECT_FALSE(DecodePressWindows(payload.data(), payload.size(), events, decoded))
        << "entries out of event order are refused";
}

TEST(PressWindowsTest, EditThatKeepsEveryPressKeepsTheirWindows) {
    const EventList before = {At(EV_KEY_DOWN), At(EV_LBUTTON_DOWN), At(EV_LBUTTON_UP), At(EV_KEY_UP),
                              At(EV_RBUTTON_DOWN)};
    PressWindows presses(2);
    presses[0].eventIndex = 1;
    presses[1].eventIndex = 4;
    presses[1].window.title = L"second";
    const EventList keysLeftOut = {At(EV_LBUTTON_DOWN), At(EV_LBUTTON_UP), At(EV_RBUTTON_DOWN)};
    PressWindows moved = PressWindowsAfterEdit(presses, before, keysLeftOut);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].eventIndex, 0u);
    EXPECT_EQ(moved[1].eventIndex, 2u);
    EXPECT_EQ(moved[1].window.title, L"second");

    const EventList pressLeftOut = {At(EV_KEY_DOWN), At(EV_LBUTTON_UP), At(EV_KEY_UP), At(EV_RBUTTON_DOWN)};
    EXPECT_TRUE(PressWindowsAfterEdit(presses, before, pressLeftOut).empty());
}

}  // namespace
