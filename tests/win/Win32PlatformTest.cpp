// The engine's Win32 platform against real Windows input: what it injects reaches a real
// low-level hook, in order, and the capture's hooks record it.
#include "engine/win32/Win32Platform.h"

#include "app/Startup.h"

#include <gtest/gtest.h>

#include "engine/Capture.h"
#include "engine/Injector.h"

namespace {

// Low-level hooks are called while the installing thread takes its messages.
void PumpFor(Win32Platform& platform, int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 10) {
        platform.PumpMessages();
        ::Sleep(10);
    }
}

TEST(Win32Platform, InjectedInputReachesTheCaptureHooksInOrder) {
    Win32Platform platform(ReadWindowsVersion());
    Capture capture(platform, true);
    std::uint32_t error = 0;
    ASSERT_TRUE(platform.InstallCaptureHooks(capture, true, error)) << error;
    ASSERT_TRUE(platform.CaptureHooksInstalled());

    Injector injector(platform, EV_KEY_UP);
    injector.BeginRun(platform.GetScreenMetrics(), platform.GetOsVersion());
    const InputEvent played[] = {
        {EV_RBUTTON_DOWN, 200, 300, 0, 0}, {EV_RBUTTON_UP, 200, 300, 0, 0}, {EV_WHEEL, 210, 310, -120, 0},
        {EV_KEY_DOWN, 0x7C, 0, 0, 0},      {EV_KEY_UP, 0x7C, 0, 0, 0},  // F13: no window reacts to it
    };
    for (const InputEvent& event : played) {
        injector.Inject(event);
        PumpFor(platform, 20);
    }
    PumpFor(platform, 200);
    platform.RemoveCaptureHooks();
    EXPECT_FALSE(platform.CaptureHooksInstalled());

    // Placing the cursor may add moves of its own; everything else comes back as it was played.
    std::vector<InputEvent> seen;
    for (const InputEvent& event : capture.Events()) {
        if (event.type != EV_MOUSE_MOVE) {
            seen.push_back(event);
        }
    }
    ASSERT_EQ(seen.size(), std::size(played));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].type, played[i].type) << i;
        EXPECT_EQ(seen[i].x, played[i].x) << i;
        EXPECT_EQ(seen[i].y, played[i].y) << i;
        EXPECT_EQ(seen[i].wheelDelta, played[i].wheelDelta) << i;
    }
}

TEST(Win32Platform, ButtonEventsPutTheRealCursorInPlace) {
    Win32Platform platform(ReadWindowsVersion());
    Injector injector(platform, EV_KEY_UP);
    injector.BeginRun(platform.GetScreenMetrics(), platform.GetOsVersion());
    injector.Inject({EV_MBUTTON_DOWN, 321, 123, 0, 0});
    injector.Inject({EV_MBUTTON_UP, 321, 123, 0, 0});
    PumpFor(platform, 50);
    ScreenPoint cursor;
    ASSERT_TRUE(platform.GetCursorPosition(cursor));
    EXPECT_EQ(cursor, (ScreenPoint{321, 123}));
}

TEST(Win32Platform, WaitsLastAsLongAsAsked) {
    Win32Platform platform(ReadWindowsVersion());
    platform.BeginPreciseWaits();
    std::int64_t start = platform.MonotonicMicroseconds();
    platform.SleepMicroseconds(30000);
    std::int64_t slept = platform.MonotonicMicroseconds() - start;
    platform.EndPreciseWaits();
    EXPECT_GE(slept, 29000);
    EXPECT_LT(slept, 1000000) << "a wait never hangs";
}

}  // namespace
