// The engine's Win32 platform against real Windows input: what it injects reaches a real
// low-level hook, in order, and the capture's hooks record it.
#include "engine/win32/Win32Platform.h"

#include "app/Startup.h"

#include <gtest/gtest.h>

#include "engine/Capture.h"
#include "engine/Injector.h"
#include "engine/PressWindows.h"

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

// A window of the test's own at a known place: found under a point and by its class, described
// by its class, title and program; a hidden one of the same class is not listed.
TEST(Win32Platform, TopLevelWindowsAreFoundAndDescribed) {
    Win32Platform platform(ReadWindowsVersion());
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"TevaloTestPressTarget";
    ::RegisterClassW(&windowClass);
    HWND shown = ::CreateWindowExW(WS_EX_TOPMOST, L"TevaloTestPressTarget", L"Target \u00e9", WS_POPUP | WS_VISIBLE,
                                   150, 120, 300, 200, nullptr, nullptr, instance, nullptr);
    HWND hidden = ::CreateWindowExW(0, L"TevaloTestPressTarget", L"Hidden", WS_POPUP, 500, 500, 100, 100, nullptr,
                                    nullptr, instance, nullptr);
    ASSERT_NE(shown, nullptr);
    PumpFor(platform, 100);
    wchar_t program[MAX_PATH];
    std::wstring programPath(program, ::GetModuleFileNameW(nullptr, program, MAX_PATH));
    std::wstring programName = programPath.substr(programPath.find_last_of(L'\\') + 1);

    WindowOnScreen found;
    ASSERT_TRUE(platform.TopLevelWindowAt({200, 150}, found));
    EXPECT_EQ(found.handle, reinterpret_cast<std::uintptr_t>(shown));
    EXPECT_EQ(found.window, (WindowIdentity{L"TevaloTestPressTarget", L"Target \u00e9", programName}));
    EXPECT_EQ(found.rect, (WindowRect{150, 120, 300, 200}));

    std::vector<WindowOnScreen> listed;
    platform.ListTopLevelWindows(L"TevaloTestPressTarget", listed);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].handle, found.handle);
    EXPECT_EQ(listed[0].window, found.window);

    platform.BringWindowToForeground(found.handle);
    EXPECT_TRUE(platform.IsForegroundWindow(found.handle));
    ::DestroyWindow(hidden);
    ::DestroyWindow(shown);
}

}  // namespace
