#pragma once
// The engine's platform on Windows: real input synthesis, clocks, message pumping and hooks.

#include <windows.h>

#include <thread>

#include "../../win/Handles.h"
#include "../Platform.h"

class Win32Platform final : public Platform {
public:
    // The Windows version as the start-up read it.
    explicit Win32Platform(OsVersion version);
    ~Win32Platform();
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    void SendMouseInput(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data) override;
    void SendKeyInput(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
    std::uint32_t ScanCodeOf(std::uint32_t virtualKey) override;
    void SetCursorPosition(int x, int y) override;
    bool GetCursorPosition(ScreenPoint& point) override;
    ScreenMetrics GetScreenMetrics() override;
    OsVersion GetOsVersion() override { return version_; }

    std::uint32_t TickCount() override;
    std::int64_t MonotonicMicroseconds() override;
    void SleepMicroseconds(std::int64_t duration) override;
    void WaitForMessages(std::int64_t timeout) override;
    void BeginPreciseWaits() override;
    void EndPreciseWaits() override;
    std::int64_t CurrentTime() override;
    ClockTime LocalClockTime(std::int64_t time) override;
    void SeedRandom(unsigned seed) override;
    unsigned Random() override;

    void PumpMessages() override;
    bool FetchMessage() override;
    void DispatchFetchedMessage() override;

    bool TopLevelWindowAt(ScreenPoint point, WindowOnScreen& window) override;
    void ListTopLevelWindows(const std::wstring& className, std::vector<WindowOnScreen>& windows) override;
    bool IsForegroundWindow(std::uintptr_t handle) override;
    void BringWindowToForeground(std::uintptr_t handle) override;

    bool CaptureHooksInstalled() override;
    bool InstallCaptureHooks(Capture& capture, bool keyboard, std::uint32_t& error) override;
    void RemoveCaptureHooks() override;

    bool BeginRunWatch(UserInputWatch& watch) override;
    void EndRunWatch() override;

private:
    bool StartWaitTimer(std::int64_t duration);

    OsVersion version_;
    LARGE_INTEGER counterFrequency_;
    // A high-resolution waitable timer (Windows 10 1803 and later); without one, a run asks for
    // 1 ms timer resolution while it lasts.
    UniqueHandle waitTimer_;
    bool highResolutionTimer_ = false;
    bool timerPeriodRaised_ = false;
    MSG fetched_ = {};
    std::thread runWatchThread_;
    DWORD runWatchThreadId_ = 0;
};

// Lets the program's message loops hand keyboard messages to modeless dialogs.
void DispatchThreadMessage(MSG& message);
