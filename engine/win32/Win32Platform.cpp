#include "Win32Platform.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <ctime>
#include <future>

#include "../../win/ModelessDialogs.h"
#include "../../win/SystemLibrary.h"
#include "../Capture.h"
#include "../PressWindows.h"
#include "../UserInputWatch.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// Low-level hook procedures get no context of their own: the recording's capture list is here
// while the hooks are installed. They run on the thread that installed them.
Capture* g_capture = nullptr;
HHOOK g_mouseHook = nullptr;
HHOOK g_keyboardHook = nullptr;

LRESULT CALLBACK MouseHookProc(int code, WPARAM message, LPARAM data) noexcept {
    if (code == HC_ACTION) {
        const auto* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
        g_capture->OnMouseMessage(static_cast<std::uint32_t>(message), info->pt.x, info->pt.y, info->mouseData);
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
            ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);  // the press's window is looked up there
        }
    }
    return ::CallNextHookEx(nullptr, code, message, data);
}

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM message, LPARAM data) noexcept {
    if (code == HC_ACTION) {
        const auto* info = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        g_capture->OnKeyMessage(static_cast<std::uint32_t>(message), info->vkCode);
    }
    return ::CallNextHookEx(nullptr, code, message, data);
}

// Without winmm.dll the waits keep the system's timer resolution: less exact, still correct.
using TimerPeriodFunction = MMRESULT WINAPI(UINT);

bool RaiseTimerResolution() {
    static TimerPeriodFunction* begin = SystemFunctionAs<TimerPeriodFunction>(L"winmm.dll", "timeBeginPeriod");
    return begin != nullptr && begin(1) == TIMERR_NOERROR;
}

void RestoreTimerResolution() {
    static TimerPeriodFunction* end = SystemFunctionAs<TimerPeriodFunction>(L"winmm.dll", "timeEndPeriod");
    if (end != nullptr) {
        end(1);
    }
}

// The run's watch of the user's own input. Its hooks run on a thread of their own, which does
// nothing but wait for input, so they answer at once however busy the run is.
UserInputWatch* g_runWatch = nullptr;
DWORD g_runThread = 0;  // woken when the user presses a hotkey of the run

LRESULT CALLBACK RunMouseHookProc(int code, WPARAM message, LPARAM data) noexcept {
    if (code == HC_ACTION) {
        const auto* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
        g_runWatch->OnMouse(static_cast<std::uint32_t>(message), info->pt.x, info->pt.y,
                            (info->flags & LLMHF_INJECTED) != 0);
    }
    return ::CallNextHookEx(nullptr, code, message, data);
}

LRESULT CALLBACK RunKeyboardHookProc(int code, WPARAM message, LPARAM data) noexcept {
    if (code == HC_ACTION) {
        const auto* info = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        if (g_runWatch->OnKey(static_cast<std::uint32_t>(message), info->vkCode,
                              (info->flags & LLKHF_INJECTED) != 0)) {
            ::PostThreadMessageW(g_runThread, WM_NULL, 0, 0);
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, code, message, data);
}

// Installs the hooks, says whether that worked, and serves them until WM_QUIT.
void RunWatchThread(std::promise<DWORD> started) noexcept {
    HINSTANCE module = ::GetModuleHandleW(nullptr);
    UniqueHook mouse(::SetWindowsHookExW(WH_MOUSE_LL, RunMouseHookProc, module, 0));
    UniqueHook keyboard(::SetWindowsHookExW(WH_KEYBOARD_LL, RunKeyboardHookProc, module, 0));
    if (!mouse || !keyboard) {
        started.set_value(0);
        return;
    }
    MSG message;
    ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before anyone posts to it
    started.set_value(::GetCurrentThreadId());
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
}

// A window that does not answer within this time gives no title.
constexpr UINT kTitleTimeoutMilliseconds = 200;

std::wstring ClassNameOf(HWND window) {
    wchar_t name[256];
    int length = ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return std::wstring(name, static_cast<std::size_t>(std::max(length, 0)));
}

// WM_GETTEXT rather than GetWindowTextW, which gives nothing for another program's controls,
// with a time-out, as the window's program may hang.
std::wstring TitleOf(HWND window) {
    wchar_t title[kWindowTextLimit + 1] = {};
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXT, std::size(title), reinterpret_cast<LPARAM>(title),
                               SMTO_ABORTIFHUNG, kTitleTimeoutMilliseconds, &length)) {
        return {};
    }
    return std::wstring(title, std::min<std::size_t>(length, kWindowTextLimit));
}

std::wstring ImageNameOf(HWND window) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    wchar_t path[MAX_PATH * 2];
    DWORD length = static_cast<DWORD>(std::size(path));
    if (!process || !::QueryFullProcessImageNameW(process.Get(), 0, path, &length)) {
        return {};
    }
    std::wstring_view full(path, length);
    std::size_t slash = full.find_last_of(L"\\/");
    return std::wstring(slash == std::wstring_view::npos ? full : full.substr(slash + 1));
}

WindowOnScreen DescribeWindow(HWND window, std::wstring className) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return {reinterpret_cast<std::uintptr_t>(window),
            {std::move(className), TitleOf(window), ImageNameOf(window)},
            {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}};
}

struct WindowSearch {
    const std::wstring& className;
    std::vector<WindowOnScreen>& found;
};

BOOL CALLBACK CollectWindowOfClass(HWND window, LPARAM data) noexcept {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    if (::IsWindowVisible(window) && !::IsIconic(window) && ClassNameOf(window) == search.className) {
        search.found.push_back(DescribeWindow(window, search.className));
    }
    return TRUE;
}

}  // namespace

Win32Platform::Win32Platform(OsVersion version) : version_(version) {
    ::QueryPerformanceFrequency(&counterFrequency_);
    waitTimer_.Reset(::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                              TIMER_ALL_ACCESS));
    highResolutionTimer_ = static_cast<bool>(waitTimer_);
    if (!waitTimer_) {
        waitTimer_.Reset(::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS));
    }
}

Win32Platform::~Win32Platform() {
    EndRunWatch();
    EndPreciseWaits();
    RemoveCaptureHooks();
}

void Win32Platform::SendMouseInput(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data) {
    ::mouse_event(flags, static_cast<DWORD>(dx), static_cast<DWORD>(dy), static_cast<DWORD>(data), 0);
}

void Win32Platform::SendKeyInput(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) {
    ::keybd_event(virtualKey, scanCode, flags, 0);
}

std::uint32_t Win32Platform::ScanCodeOf(std::uint32_t virtualKey) {
    return ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
}

void Win32Platform::SetCursorPosition(int x, int y) { ::SetCursorPos(x, y); }

bool Win32Platform::GetCursorPosition(ScreenPoint& point) {
    POINT cursor;
    if (!::GetCursorPos(&cursor)) {
        return false;
    }
    point = {cursor.x, cursor.y};
    return true;
}

ScreenMetrics Win32Platform::GetScreenMetrics() {
    ScreenMetrics screen;
    screen.virtualLeft = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    screen.virtualTop = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    screen.virtualWidth = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.virtualHeight = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    screen.buttonsSwapped = ::GetSystemMetrics(SM_SWAPBUTTON) != 0;
    return screen;
}

std::uint32_t Win32Platform::TickCount() { return ::GetTickCount(); }

std::int64_t Win32Platform::MonotonicMicroseconds() {
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    std::int64_t frequency = counterFrequency_.QuadPart;
    return counter.QuadPart / frequency * 1000000 + counter.QuadPart % frequency * 1000000 / frequency;
}

bool Win32Platform::StartWaitTimer(std::int64_t duration) {
    LARGE_INTEGER due;
    due.QuadPart = -duration * 10;  // relative, in 100 ns units
    return waitTimer_ && ::SetWaitableTimer(waitTimer_.Get(), &due, 0, nullptr, nullptr, FALSE);
}

void Win32Platform::SleepMicroseconds(std::int64_t duration) {
    if (duration <= 0) {
        return;
    }
    if (StartWaitTimer(duration)) {
        ::WaitForSingleObject(waitTimer_.Get(), INFINITE);
    } else {
        ::Sleep(static_cast<DWORD>((duration + 999) / 1000));
    }
}

void Win32Platform::WaitForMessages(std::int64_t timeout) {
    if (timeout <= 0) {
        return;
    }
    if (StartWaitTimer(timeout)) {
        HANDLE timer = waitTimer_.Get();
        ::MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    } else {
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>((timeout + 999) / 1000), QS_ALLINPUT,
                                      MWMO_INPUTAVAILABLE);
    }
}

void Win32Platform::BeginPreciseWaits() {
    if (!highResolutionTimer_ && !timerPeriodRaised_) {
        timerPeriodRaised_ = RaiseTimerResolution();
    }
}

void Win32Platform::EndPreciseWaits() {
    if (timerPeriodRaised_) {
        RestoreTimerResolution();
        timerPeriodRaised_ = false;
    }
}

std::int64_t Win32Platform::CurrentTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

ClockTime Win32Platform::LocalClockTime(std::int64_t time) {
    std::time_t value = static_cast<std::time_t>(time);
    std::tm local = {};
    localtime_s(&local, &value);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

void Win32Platform::SeedRandom(unsigned seed) { std::srand(seed); }

unsigned Win32Platform::Random() { return static_cast<unsigned>(std::rand()); }

void Win32Platform::PumpMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchThreadMessage(message);
    }
}

bool Win32Platform::FetchMessage() { return ::GetMessageW(&fetched_, nullptr, 0, 0) > 0; }

void Win32Platform::DispatchFetchedMessage() { DispatchThreadMessage(fetched_); }

void DispatchThreadMessage(MSG& message) {
    if (!IsModelessDialogMessage(message)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

bool Win32Platform::TopLevelWindowAt(ScreenPoint point, WindowOnScreen& window) {
    HWND under = ::WindowFromPoint({point.x, point.y});
    HWND top = under ? ::GetAncestor(under, GA_ROOT) : nullptr;
    if (!top || top == ::GetDesktopWindow() || top == ::GetShellWindow()) {
        return false;
    }
    window = DescribeWindow(top, ClassNameOf(top));
    return true;
}

void Win32Platform::ListTopLevelWindows(const std::wstring& className, std::vector<WindowOnScreen>& windows) {
    windows.clear();
    WindowSearch search{className, windows};
    ::EnumWindows(CollectWindowOfClass, reinterpret_cast<LPARAM>(&search));
}

bool Win32Platform::IsForegroundWindow(std::uintptr_t handle) {
    return ::GetForegroundWindow() == reinterpret_cast<HWND>(handle);
}

void Win32Platform::BringWindowToForeground(std::uintptr_t handle) {
    ::SetForegroundWindow(reinterpret_cast<HWND>(handle));
}

bool Win32Platform::CaptureHooksInstalled() { return g_mouseHook != nullptr; }

bool Win32Platform::InstallCaptureHooks(Capture& capture, bool keyboard, std::uint32_t& error) {
    g_capture = &capture;
    HINSTANCE module = ::GetModuleHandleW(nullptr);
    g_mouseHook = ::SetWindowsHookExW(WH_MOUSE_LL, MouseHookProc, module, 0);
    if (g_mouseHook && keyboard) {
        g_keyboardHook = ::SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHookProc, module, 0);
    }
    if (!g_mouseHook || (keyboard && !g_keyboardHook)) {
        error = ::GetLastError();
        RemoveCaptureHooks();
        return false;
    }
    return true;
}

void Win32Platform::RemoveCaptureHooks() {
    if (g_mouseHook) {
        ::UnhookWindowsHookEx(g_mouseHook);
        g_mouseHook = nullptr;
    }
    if (g_keyboardHook) {
        ::UnhookWindowsHookEx(g_keyboardHook);
        g_keyboardHook = nullptr;
    }
    g_capture = nullptr;
}

bool Win32Platform::BeginRunWatch(UserInputWatch& watch) {
    EndRunWatch();
    g_runWatch = &watch;
    g_runThread = ::GetCurrentThreadId();
    std::promise<DWORD> started;
    std::future<DWORD> threadId = started.get_future();
    runWatchThread_ = std::thread(RunWatchThread, std::move(started));
    runWatchThreadId_ = threadId.get();
    if (runWatchThreadId_ == 0) {
        runWatchThread_.join();
        return false;
    }
    return true;
}

void Win32Platform::EndRunWatch() {
    if (!runWatchThread_.joinable()) {
        return;
    }
    ::PostThreadMessageW(runWatchThreadId_, WM_QUIT, 0, 0);
    runWatchThread_.join();
    runWatchThreadId_ = 0;
}
