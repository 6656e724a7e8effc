#pragma once
// Everything the recording and repeating logic needs from the machine. The programs use the
// Win32 implementation; the tests use a fake with a virtual clock that feeds injected input
// back the way a real hook would.

#include <cstdint>
#include <string>
#include <vector>

class Capture;
class UserInputWatch;
struct WindowOnScreen;

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

struct ScreenMetrics {
    int virtualLeft = 0;  // the rectangle that holds every monitor
    int virtualTop = 0;
    int virtualWidth = 0;
    int virtualHeight = 0;
    bool buttonsSwapped = false;
};

struct OsVersion {
    unsigned major = 0;
    unsigned minor = 0;
};

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Flags of mouse_event and keybd_event, with the values Windows gives them.
enum : std::uint32_t {
    MOUSE_MOVE = 0x0001,
    MOUSE_LEFTDOWN = 0x0002,
    MOUSE_LEFTUP = 0x0004,
    MOUSE_RIGHTDOWN = 0x0008,
    MOUSE_RIGHTUP = 0x0010,
    MOUSE_MIDDLEDOWN = 0x0020,
    MOUSE_MIDDLEUP = 0x0040,
    MOUSE_WHEEL = 0x0800,
    MOUSE_VIRTUALDESK = 0x4000,
    MOUSE_ABSOLUTE = 0x8000,
    KEY_KEYUP = 0x0002,
};

class Platform {
public:
    // Input synthesis, taken as mouse_event and keybd_event take it.
    virtual void SendMouseInput(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data) = 0;
    virtual void SendKeyInput(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) = 0;
    virtual std::uint32_t ScanCodeOf(std::uint32_t virtualKey) = 0;
    virtual void SetCursorPosition(int x, int y) = 0;
    virtual bool GetCursorPosition(ScreenPoint& point) = 0;
    virtual ScreenMetrics GetScreenMetrics() = 0;
    virtual OsVersion GetOsVersion() = 0;  // as read once at start-up

    // Clocks and waiting.
    virtual std::uint32_t TickCount() = 0;  // milliseconds since system start, wraps after 49.7 days
    virtual std::int64_t MonotonicMicroseconds() = 0;
    virtual void SleepMicroseconds(std::int64_t duration) = 0;
    // Like SleepMicroseconds, but a message arriving for the thread ends the wait early.
    virtual void WaitForMessages(std::int64_t timeout) = 0;
    virtual void BeginPreciseWaits() = 0;  // for the length of a run: waits as exact as the system allows
    virtual void EndPreciseWaits() = 0;
    virtual std::int64_t CurrentTime() = 0;  // seconds since 1970
    virtual ClockTime LocalClockTime(std::int64_t time) = 0;
    virtual void SeedRandom(unsigned seed) = 0;
    virtual unsigned Random() = 0;  // 0 to at least 32767

    // The thread's messages: hotkeys, timers and painting of the program's windows.
    virtual void PumpMessages() = 0;  // everything waiting, without blocking
    virtual bool FetchMessage() = 0;  // blocks; false on WM_QUIT
    virtual void DispatchFetchedMessage() = 0;

    // Top-level windows. Looking one up may ask its program (its title), so never from a hook.
    // False when the point is on no window but the desktop.
    virtual bool TopLevelWindowAt(ScreenPoint point, WindowOnScreen& window) = 0;
    // The visible top-level windows of a class that are not minimised, front to back.
    virtual void ListTopLevelWindows(const std::wstring& className, std::vector<WindowOnScreen>& windows) = 0;
    virtual bool IsForegroundWindow(std::uintptr_t handle) = 0;
    virtual void BringWindowToForeground(std::uintptr_t handle) = 0;

    // The low-level hooks that feed a recording; the keyboard hook only when asked for. The mouse
    // hook wakes the recording's message loop after a button press, for Capture::DescribePresses.
    virtual bool CaptureHooksInstalled() = 0;
    virtual bool InstallCaptureHooks(Capture& capture, bool keyboard, std::uint32_t& error) = 0;
    virtual void RemoveCaptureHooks() = 0;

    // The low-level hooks that watch the user's own input while a run plays, on a thread of
    // their own; false when they cannot be installed.
    virtual bool BeginRunWatch(UserInputWatch& watch) = 0;
    virtual void EndRunWatch() = 0;

protected:
    ~Platform() = default;
};
