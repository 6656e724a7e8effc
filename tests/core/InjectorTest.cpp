#include "engine/Injector.h"

#include <gtest/gtest.h>

#include "EngineFakes.h"

namespace {

struct InjectCase {
    const char* name;
    InputEvent event;
    bool swapped;
    OsVersion version;
    std::vector<InjectedInput> expected;  // `at` is not compared
};

constexpr OsVersion kWindows8{6, 2};
constexpr OsVersion kWindows7{6, 1};
constexpr std::uint32_t kAbsoluteMove = MOUSE_MOVE | MOUSE_ABSOLUTE | MOUSE_VIRTUALDESK;

InjectedInput Mouse(std::uint32_t flags, std::int32_t dx = 0, std::int32_t dy = 0, std::int32_t data = 0) {
    return {InjectedInput::Mouse, 0, flags, dx, dy, data};
}
InjectedInput CursorAt(int x, int y) { return {InjectedInput::Cursor, 0, 0, x, y}; }
InjectedInput Key(std::uint8_t vk, std::uint32_t flags) {
    return {InjectedInput::Key, 0, flags, 0, 0, 0, vk, static_cast<std::uint8_t>(0x100 + vk)};
}

const InjectCase kCases[] = {
    {"MoveCentreIsHalfOfTheRange", {EV_MOUSE_MOVE, 960, 540, 0, 0}, false, kWindows8,
     {Mouse(kAbsoluteMove, 32768, 32768)}},
    {"MoveOffTheLeftEdgeIsNegative", {EV_MOUSE_MOVE, -100, 0, 0, 0}, false, kWindows8, {Mouse(kAbsoluteMove, -3413, 0)}},
    {"MoveRoundsUpToReachThePixel", {EV_MOUSE_MOVE, 1, 1079, 0, 0}, false, kWindows8,
     {Mouse(kAbsoluteMove, 35, 65476)}},
    {"MoveBeforeWindows8PlacesTheCursor", {EV_MOUSE_MOVE, 960, 540, 0, 0}, false, kWindows7, {CursorAt(960, 540)}},
    {"LeftDown", {EV_LBUTTON_DOWN, 10, 20, 0, 0}, false, kWindows8, {CursorAt(10, 20), Mouse(MOUSE_LEFTDOWN)}},
    {"LeftUp", {EV_LBUTTON_UP, 10, 20, 0, 0}, false, kWindows8, {CursorAt(10, 20), Mouse(MOUSE_LEFTUP)}},
    {"LeftDownSwapped", {EV_LBUTTON_DOWN, 10, 20, 0, 0}, true, kWindows8, {CursorAt(10, 20), Mouse(MOUSE_RIGHTDOWN)}},
    {"LeftUpSwapped", {EV_LBUTTON_UP, 10, 20, 0, 0}, true, kWindows8, {CursorAt(10, 20), Mouse(MOUSE_RIGHTUP)}},
    {"MiddleDown", {EV_MBUTTON_DOWN, 1, 2, 0, 0}, true, kWindows8, {CursorAt(1, 2), Mouse(MOUSE_MIDDLEDOWN)}},
    {"MiddleUp", {EV_MBUTTON_UP, 1, 2, 0, 0}, false, kWindows8, {CursorAt(1, 2), Mouse(MOUSE_MIDDLEUP)}},
    {"RightDown", {EV_RBUTTON_DOWN, 3, 4, 0, 0}, false, kWindows8, {CursorAt(3, 4), Mouse(MOUSE_RIGHTDOWN)}},
    {"RightUpSwapped", {EV_RBUTTON_UP, 3, 4, 0, 0}, true, kWindows8, {CursorAt(3, 4), Mouse(MOUSE_LEFTUP)}},
    {"WheelTowardsTheUser", {EV_WHEEL, 5, 6, -120, 0}, false, kWindows7,
     {CursorAt(5, 6), Mouse(MOUSE_WHEEL, 0, 0, -120)}},
    {"KeyDown", {EV_KEY_DOWN, 0x41, 0, 0, 0}, false, kWindows8, {Key(0x41, 0)}},
    {"KeyUp", {EV_KEY_UP, 0x70, 0, 0, 0}, false, kWindows8, {Key(0x70, KEY_KEYUP)}},
    {"UnknownTypeIsSkipped", {12, 5, 5, 0, 100}, false, kWindows8, {}},
};

void PrintTo(const InjectCase& c, std::ostream* out) { *out << c.name; }

class InjectTest : public ::testing::TestWithParam<InjectCase> {};

TEST_P(InjectTest, InjectsAsTheTableSays) {
    const InjectCase& c = GetParam();
    FakePlatform platform;
    platform.screen.buttonsSwapped = c.swapped;
    Injector injector(platform, EV_KEY_UP);
    injector.BeginRun(platform.screen, c.version);

    EXPECT_EQ(injector.Inject(c.event), c.event.type <= EV_KEY_UP);
    ASSERT_EQ(platform.inputs.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const InjectedInput& got = platform.inputs[i];
        const InjectedInput& want = c.expected[i];
        EXPECT_EQ(got.kind, want.kind) << i;
        EXPECT_EQ(got.flags, want.flags) << i;
        EXPECT_EQ(got.dx, want.dx) << i;
        EXPECT_EQ(got.dy, want.dy) << i;
        EXPECT_EQ(got.data, want.data) << i;
        EXPECT_EQ(got.virtualKey, want.virtualKey) << i;
        EXPECT_EQ(got.scanCode, want.scanCode) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Events, InjectTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Injector, AbsoluteMovesReachEveryMonitorOfTheVirtualScreen) {
    FakePlatform platform;
    platform.screen = {-1920, -200, 3840, 1280, false};  // a monitor left of the primary one
    Injector injector(platform, EV_KEY_UP);
    injector.BeginRun(platform.screen, kWindows8);
    for (ScreenPoint target : {ScreenPoint{-100, -150}, ScreenPoint{-1920, -200}, ScreenPoint{1919, 1079},
                               ScreenPoint{0, 0}, ScreenPoint{777, 333}}) {
        injector.Inject({EV_MOUSE_MOVE, static_cast<std::int16_t>(target.x), static_cast<std::int16_t>(target.y), 0, 0});
        EXPECT_EQ(platform.cursor, target) << target.x << "," << target.y;
    }
}

TEST(Injector, MouseOnlyProgramSkipsKeyEvents) {
    FakePlatform platform;
    Injector injector(platform, EV_WHEEL);
    injector.BeginRun(platform.screen, kWindows8);
    EXPECT_FALSE(injector.Inject({EV_KEY_DOWN, 0x41, 0, 0, 0}));
    EXPECT_TRUE(injector.Inject({EV_WHEEL, 1, 1, 120, 0}));
    EXPECT_TRUE(platform.InputsOf(InjectedInput::Key).empty());
}

TEST(Injector, ReleasesWhatThePassStillHolds) {
    FakePlatform platform;
    platform.screen.buttonsSwapped = true;
    Injector injector(platform, EV_KEY_UP);
    injector.BeginRun(platform.screen, kWindows8);
    injector.Inject({EV_KEY_DOWN, 0x41, 0, 0, 0});
    injector.Inject({EV_KEY_DOWN, 0x42, 0, 0, 0});
    injector.Inject({EV_KEY_UP, 0x42, 0, 0, 0});
    injector.Inject({EV_LBUTTON_DOWN, 7, 8, 0, 0});
    platform.inputs.clear();

    injector.ReleaseHeldInput();
    ASSERT_EQ(platform.inputs.size(), 2u);
    EXPECT_EQ(platform.inputs[0].virtualKey, 0x41);
    EXPECT_EQ(platform.inputs[0].flags, KEY_KEYUP);
    EXPECT_EQ(platform.inputs[1].flags, MOUSE_RIGHTUP) << "the swapped left button is released as it was pressed";

    platform.inputs.clear();
    injector.ReleaseHeldInput();
    EXPECT_TRUE(platform.inputs.empty()) << "nothing is released twice";

    injector.ReleaseModifiers();
    ASSERT_EQ(platform.inputs.size(), 3u);
    EXPECT_EQ(platform.inputs[0].virtualKey, 0x10);
    EXPECT_EQ(platform.inputs[1].virtualKey, 0x11);
    EXPECT_EQ(platform.inputs[2].virtualKey, 0x12);
    EXPECT_EQ(platform.inputs[2].scanCode, 0x12) << "scan code from the layout, low 8 bits";
}

}  // namespace
