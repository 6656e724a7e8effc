// How faithfully a repeat run keeps the recorded timing, seen from another process: a synthetic
// record of about 1,000 events is played through the real Win32 platform while hook_logger.exe
// timestamps what arrives. The engine's row is compared with a reference row that waits the way
// a plain slice-rounding loop does (whole 50 ms slices, nothing held against drift). Prints
// figures next to their targets; run it by hand (scripts/bench.sh), not as a test.

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ProductProfile.h"
#include "app/Startup.h"
#include "engine/Injector.h"
#include "engine/PressWindows.h"
#include "engine/RepeatDriver.h"
#include "engine/win32/Win32Platform.h"

namespace {

constexpr UINT kStopMessage = WM_APP + 1;

// A run of the engine with no windows: one record, the repeat options at their defaults, the
// user-intervention test off (under Wine an absolute move does not stick to the X pointer).
class BenchWindows final : public EngineWindows {
public:
    explicit BenchWindows(std::wstring path) : path_(std::move(path)) {}
    MessageAnswer Show(const std::wstring& text, MessageButtons, MessageIcon) override {
        std::fwprintf(stderr, L"message: %ls\n", text.c_str());
        return MessageAnswer::Ok;
    }
    void HideMainDialog() override {}
    void ShowMainDialogMinimizedNoActivate() override {}
    void BringMainDialogBack(bool) override {}
    void FocusRecordList() override {}
    void CloseMainDialog() override {}
    void PostCloseMainDialog() override {}
    void ExitProcess(int) override {}
    int RecordCount() override { return 1; }
    int FirstSelectedRecord() override { return 0; }
    std::wstring RecordPath(int) override { return path_; }
    void AddOrSelectRecord(const std::wstring&) override {}
    RepeatControls ReadRepeatControls() override {
        RepeatControls controls;
        controls.onceChecked = true;
        return controls;
    }
    void SaveRepeatOptions() override {}
    bool MoveNoStop() override { return false; }  // a hand on the mouse stops the run, as by default
    bool NoProgressWindow() override { return true; }
    bool UserControlTip() override { return false; }
    FollowWindowsSettings FollowWindows() override { return {}; }  // the record has no press windows
    std::wstring PauseHotkeyText() override { return L""; }
    KeyCombo StopRecordHotkey() override { return {}; }
    KeyCombo StopRepeatHotkey() override { return {}; }
    KeyCombo PauseRepeatHotkey() override { return {}; }
    std::wstring RecordDirectory() override { return L""; }
    void CreateRecordDirectory() override {}
    void CreateStopWindow() override {}
    void DestroyStopWindow() override {}
    bool RunSaveDialog(std::wstring&, std::wstring&) override { return false; }
    bool ChooseSaveLocation(std::wstring&) override { return false; }
    void CreateProgressWindow(ProgressWindowShow, bool) override {}
    void DestroyProgressWindow() override {}
    void SetProgressRange(std::uint32_t) override {}
    void SetProgressPosition(std::uint32_t) override {}
    void SetStatusText(const std::wstring&) override {}
    std::wstring StatusText() override { return L""; }
    void ShowStopTip() override {}
    bool RunShutdownCountdown() override { return false; }

private:
    std::wstring path_;
};

// Bursts of moves 8 ms apart, each followed by a click and one of the longer gaps.
EventList SyntheticRecord() {
    const std::uint32_t gaps[] = {30, 70, 120, 333, 1000};
    EventList events;
    for (int block = 0; block < 24; ++block) {
        for (int i = 0; i < 40; ++i) {
            events.push_back({EV_MOUSE_MOVE, static_cast<std::int16_t>(300 + i * 10), static_cast<std::int16_t>(700 + block * 5), 0, 8});
        }
        events.push_back({EV_LBUTTON_DOWN, 700, static_cast<std::int16_t>(700 + block * 5), 0, 30});
        events.push_back({EV_LBUTTON_UP, 700, static_cast<std::int16_t>(700 + block * 5), 0, gaps[block % 5]});
    }
    events.back().delay = 0;
    return events;
}

std::uint32_t HookMessageOf(std::uint16_t type) {
    switch (type) {
    case EV_LBUTTON_DOWN: return WM_LBUTTONDOWN;
    case EV_LBUTTON_UP: return WM_LBUTTONUP;
    default: return WM_MOUSEMOVE;
    }
}

struct Seen {
    long long counter;
    unsigned message;
    long x;
    long y;
};

double CounterMilliseconds(long long counter) {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    return static_cast<double>(counter) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

long long Counter() {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// Matches each played event to the next seen event of the same kind. An event's error is how far
// its time, relative to the run's, is from the recorded schedule; the run's own start is taken
// as the median offset, so the time the hook takes to hear of an event is not counted as error.
void PrintRow(const char* name, const EventList& events, const std::vector<Seen>& seen) {
    std::vector<double> offsets;
    std::size_t next = 0;
    double expected = 0;
    for (const InputEvent& event : events) {
        unsigned message = HookMessageOf(event.type);
        while (next < seen.size() && seen[next].message != message) {
            ++next;
        }
        if (next == seen.size()) {
            std::printf("%-22s only %zu of %zu events were seen by the hook\n", name, offsets.size(), events.size());
            return;
        }
        offsets.push_back(CounterMilliseconds(seen[next++].counter) - expected);
        expected += event.delay;
    }
    std::vector<double> sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    double start = sorted[sorted.size() / 2];
    std::vector<double> errors;
    for (double offset : offsets) {
        errors.push_back(std::fabs(offset - start));
    }

    std::sort(errors.begin(), errors.end());
    auto percentile = [&errors](double p) { return errors[static_cast<std::size_t>(p * (errors.size() - 1))]; };
    double total = expected - events.back().delay;
    double played = offsets.back() + total - offsets.front();
    std::printf("%-22s %9.2f %% %9.2f %9.2f %9.2f\n", name, (played - total) * 100.0 / total, percentile(0.5),
                percentile(0.99), errors.back());
}

// The waits of a plain slice-rounding loop: whole 50 ms slices (a 70 ms gap sleeps 100 ms),
// nothing held against the time spent injecting and pumping.
void PlayWithSliceRounding(Win32Platform& platform, const EventList& events) {
    Injector injector(platform, EV_KEY_UP);
    injector.BeginRun(platform.GetScreenMetrics(), platform.GetOsVersion());
    for (const InputEvent& event : events) {
        injector.Inject(event);
        std::uint32_t wait = event.delay;
        std::uint32_t slice = wait >= 50 ? 50 : wait;
        for (std::uint32_t elapsed = 0; elapsed < wait; elapsed += slice) {
            platform.PumpMessages();
            ::Sleep(slice);
        }
        platform.PumpMessages();
    }
}

struct Logger {
    HANDLE ready;
    HANDLE done;
    PROCESS_INFORMATION process;
    std::wstring output;
};

bool StartLogger(Logger& logger) {
    wchar_t exe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::filesystem::path folder = std::filesystem::path(exe).parent_path();
    logger.output = (std::filesystem::temp_directory_path() / L"playback-bench-hook.txt").wstring();
    logger.ready = ::CreateEventW(nullptr, TRUE, FALSE, L"TevaloBenchHookReady");
    logger.done = ::CreateEventW(nullptr, TRUE, FALSE, L"TevaloBenchHookDone");
    std::wstring command = L"\"" + (folder / L"hook_logger.exe").wstring() + L"\" \"" + logger.output +
                           L"\" TevaloBenchHookReady TevaloBenchHookDone";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &logger.process)) {
        return false;
    }
    return ::WaitForSingleObject(logger.ready, 10000) == WAIT_OBJECT_0;
}

std::vector<Seen> StopLogger(Logger& logger) {
    ::SetEvent(logger.done);
    ::WaitForSingleObject(logger.process.hProcess, 10000);
    std::vector<Seen> seen;
    std::ifstream in(std::filesystem::path(logger.output));
    Seen one;
    while (in >> one.counter >> one.message >> one.x >> one.y) {
        seen.push_back(one);
    }
    return seen;
}

std::vector<Seen> Between(const std::vector<Seen>& seen, long long from, long long to) {
    std::vector<Seen> part;
    std::copy_if(seen.begin(), seen.end(), std::back_inserter(part),
                 [&](const Seen& s) { return s.counter >= from && s.counter <= to; });
    return part;
}

// A window whose message sets StopRequest, posted by another thread during a 10 s gap:
// the figure is the time from the post until the run has returned.
ProgramFlags* g_flags = nullptr;

LRESULT CALLBACK StopWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kStopMessage) {
        g_flags->StopRequest = true;
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

double StopLatencyMilliseconds(Win32Platform& platform, const std::wstring& folder) {
    std::wstring path = folder + L"\\stop.teva";
    EventList events = {{EV_LBUTTON_DOWN, 700, 700, 0, 10000}, {EV_LBUTTON_UP, 700, 700, 0, 0}};
    BenchWindows windows(path);
    ProgramFlags flags;
    EngineBusy busy;
    WriteRecordFile(path, L"", events, kTevaloProfile.recordFormat, windows);
    g_flags = &flags;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = StopWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TevaloBenchStop";
    ::RegisterClassW(&windowClass);
    HWND target = ::CreateWindowW(L"TevaloBenchStop", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    long long posted = 0;
    std::thread stopper([&] {
        ::Sleep(1500);
        posted = Counter();
        ::PostMessageW(target, kStopMessage, 0, 0);
    });
    RepeatDriver driver(platform, windows, flags, busy, kFullEngine, kTevaloProfile.recordFormat);
    driver.RunRepeat();
    long long returned = Counter();
    stopper.join();
    ::DestroyWindow(target);
    return CounterMilliseconds(returned - posted);
}

// What a run following windows does before a press: list the top-level windows of the recorded
// class and pick the recorded one, here among a few of that class and with other programs' windows
// on the desktop. Milliseconds per look-up: median and slowest of many.
void PrintWindowLookUp(Win32Platform& platform) {
    constexpr int kWindowsOfTheClass = 4;
    constexpr int kLookUps = 200;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TevaloBenchTarget";
    ::RegisterClassW(&windowClass);
    std::vector<HWND> created;
    for (int i = 0; i < kWindowsOfTheClass; ++i) {
        std::wstring title = L"Target " + std::to_wstring(i);
        created.push_back(::CreateWindowW(L"TevaloBenchTarget", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                          40 * i, 40 * i, 300, 200, nullptr, nullptr, windowClass.hInstance, nullptr));
    }
    wchar_t image[MAX_PATH];
    DWORD length = ::GetModuleFileNameW(nullptr, image, MAX_PATH);
    std::wstring imageName(image, length);
    imageName = imageName.substr(imageName.find_last_of(L'\\') + 1);
    const WindowIdentity wanted = {L"TevaloBenchTarget", L"Target 3", imageName};

    std::vector<WindowOnScreen> candidates;
    std::vector<double> milliseconds;
    int found = 0;
    for (int i = 0; i < kLookUps; ++i) {
        long long start = Counter();
        platform.ListTopLevelWindows(wanted.className, candidates);
        found += MatchWindow(wanted, candidates) >= 0 ? 1 : 0;
        milliseconds.push_back(CounterMilliseconds(Counter() - start));
    }
    for (HWND window : created) {
        ::DestroyWindow(window);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("finding a window before a press: median %.3f ms, slowest %.3f ms, found %d of %d "
                "(target under 5 ms)\n",
                milliseconds[milliseconds.size() / 2], milliseconds.back(), found, kLookUps);
}

}  // namespace

int wmain() {
    std::wstring folder = std::filesystem::temp_directory_path().wstring();
    std::wstring path = folder + L"\\playback-bench.teva";
    EventList events = SyntheticRecord();
    Win32Platform platform(ReadWindowsVersion());
    BenchWindows windows(path);
    if (!WriteRecordFile(path, L"", events, kTevaloProfile.recordFormat, windows)) {
        return 1;
    }
    OsVersion version = platform.GetOsVersion();
    if (version.major < 6 || (version.major == 6 && version.minor < 2)) {
        std::printf("Windows %u.%u places the cursor for moves; the hook would not see them.\n"
                    "Run with a prefix set to Windows 10 (scripts/bench.sh does).\n", version.major, version.minor);
        return 1;
    }
    Logger logger;
    if (!StartLogger(logger)) {
        std::printf("hook_logger.exe did not start\n");
        return 1;
    }
    std::printf("Playback of %zu events, %.1f s at speed 1.0, seen by a hook in another process\n", events.size(),
                TotalDuration(events) / 1000.0);

    ProgramFlags flags;
    EngineBusy busy;
    RepeatDriver driver(platform, windows, flags, busy, kFullEngine, kTevaloProfile.recordFormat);
    long long engineStart = Counter();
    driver.RunRepeat();
    long long engineEnd = Counter();
    std::printf("the run was %s\n", flags.StopRequest ? "STOPPED (a hand on the mouse?)" : "not stopped");
    PlayWithSliceRounding(platform, events);
    long long referenceEnd = Counter();
    ::Sleep(200);
    std::vector<Seen> seen = StopLogger(logger);

    std::printf("%-22s %11s %9s %9s %9s\n", "", "total err", "p50 ms", "p99 ms", "max ms");
    PrintRow("engine", events, Between(seen, engineStart, engineEnd));
    PrintRow("slice rounding (ref)", events, Between(seen, engineEnd, referenceEnd));
    std::printf("targets for the engine: total within 0.1 %%, p99 within 3 ms\n");
    std::printf("stop latency: %.1f ms (target within 50 ms)\n", StopLatencyMilliseconds(platform, folder));
    PrintWindowLookUp(platform);
    return 0;
}
