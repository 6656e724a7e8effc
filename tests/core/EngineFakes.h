/*
 * Fakes the engine's platform and window services so a test can script and then inspect a whole
 * record or repeat run. FakePlatform's clock moves only when a sleep, a message wait or a fetch
 * past the end of messageScript advances it, or when a test sets now. Actions registered with At
 * run once a sleep or pump finds their time reached. Mouse input the engine sends updates the
 * shared cursor before the hook messages are built, so the capture and the run watch both see the
 * new position. FakeWindows appends most action calls to log and answers queries from public
 * fields and from queues that TakeFirst empties front first.
 */
#pragma once
// A platform with a virtual clock and a main dialog made of plain values, for driving the
// engine without Windows. Input the engine injects is logged and, while capture hooks are
// installed, fed back to the capture the way a real low-level hook would see it.

#include <functional>
#include <string>
#include <vector>

#include "engine/Capture.h"
#include "engine/EngineWindows.h"
#include "engine/Platform.h"
#include "engine/PressWindows.h"
#include "engine/ProgramFlags.h"
#include "engine/UserInputWatch.h"

// One entry per injected call, stamped with the virtual time of that call. Mouse entries fill
// flags, dx, dy and data; Key entries fill flags, virtualKey and scanCode and leave dx, dy and
// data at zero.
struct InjectedInput {
    enum Kind { Mouse, Key, Cursor } kind;
    std::int64_t at;  // microseconds on the virtual clock
    std::uint32_t flags = 0;
    std::int32_t dx = 0, dy = 0, data = 0;  // Cursor: dx, dy are the position
    std::uint8_t virtualKey = 0, scanCode = 0;
};

// Every setting and record is a public field, so a test arranges a scene before the engine runs
// and reads what happened afterwards.
class FakePlatform final : public Platform {
public:
    // Virtual clock, microseconds since the fake system started.
    std::int64_t now = 0;
    // CurrentTime adds whole seconds of now to this value. LocalClockTime applies no time zone: it
    // takes the value modulo 86400 as the time of day.
    std::int64_t wallClockStart = 1700000000;  // seconds since 1970 at now = 0
    // TickCount adds whole milliseconds of now to this base in 32-bit arithmetic, so a base near
    // 2^32 makes the count wrap after a few virtual milliseconds.
    std::uint32_t tickBase = 0;
    // Each requested sleep, in call order; WaitForMessages timeouts land here too.
    std::vector<std::int64_t> sleeps;
    int pumps = 0;

    // One position shared by SetCursorPosition, absolute mouse input and user moves;
    // FeedMouseToHook reports it as the place of every hook message.
    ScreenPoint cursor{100, 100};
    // Absolute mouse coordinates from 0 to 65536 are scaled against the left, top, width and
    // height of this virtual screen.
    ScreenMetrics screen{0, 0, 1920, 1080, false};
    OsVersion version{10, 0};
    std::vector<InjectedInput> inputs;
    // Random returns this on every call, whatever seed SeedRandom stored in seededWith.
    unsigned randomValue = 0;
    unsigned seededWith = 0;
    // Only records the mode; sleeps advance the clock the same way either way.
    bool preciseWaits = false;

    // Things that happen at a moment of the virtual clock, noticed when the engine pumps or sleeps.
    void At(std::int64_t micros, std::function<void()> action) { timeline_.push_back({micros, std::move(action)}); }

    // The recording's message loop: each fetched message runs the next step of the script, then
    // the stop window's one-second timer keeps messages coming.
    std::vector<std::function<void()>> messageScript;
    // When set, InstallCaptureHooks reports hookError and leaves capture_ and
    // keyboardHookInstalled as they were.
    bool hookInstallFails = false;
    // When set, BeginRunWatch fails and runWatch stays null, so no input reaches a watch.
    bool runWatchFails = false;
    UserInputWatch* runWatch = nullptr;  // while a run watches the user's input
    std::uint32_t hookError = 5;
    // Key input reaches the capture only while this is true; mouse input reaches it whenever hooks
    // are installed.
    bool keyboardHookInstalled = false;

    // Top-level windows, front to back, and the handle of the foreground one.
    std::vector<WindowOnScreen> windows;
    // Compared by IsForegroundWindow and replaced by BringWindowToForeground; the order of windows
    // is left alone.
    std::uintptr_t foreground = 0;
    int windowLookups = 0;  // of TopLevelWindowAt and ListTopLevelWindows together

    // The entry is logged with the coordinates as sent, before the cursor moves. Without
    // MOUSE_ABSOLUTE the cursor stays put, so hooks see the old position for a relative move.
    void SendMouseInput(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data) override {
        inputs.push_back({InjectedInput::Mouse, now, flags, dx, dy, data});
        if (flags & MOUSE_ABSOLUTE) {
            // Widened to 64 bits before multiplying so that 65535 times a width cannot overflow.
            // Example: dx 32768 on a 1920-wide screen at left 0 gives 32768 * 1920 / 65536 = 960.
            cursor = {screen.virtualLeft + static_cast<int>(std::int64_t{dx} * screen.virtualWidth / 65536),
                      screen.virtualTop + static_cast<int>(std::int64_t{dy} * screen.virtualHeight / 65536)};
        }
        // Runs after the cursor update so the move message carries the new position.
        FeedMouseToHooks(flags, data);
    }
    void SendKeyInput(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override {
        inputs.push_back({InjectedInput::Key, now, flags, 0, 0, 0, virtualKey, scanCode});
        // The engine's KEY_KEYUP flag picks the up or down message that both listeners receive.
        std::uint32_t message = (flags & KEY_KEYUP) ? WM_KEYUP_MESSAGE : WM_KEYDOWN_MESSAGE;
        if (capture_ && keyboardHookInstalled) {
            capture_->OnKeyMessage(message, virtualKey);
        }
        // Passed as injected input; what the watch returns is ignored here, unlike in UserKey.
        if (runWatch) {
            runWatch->OnKey(message, virtualKey, true);
        }
    }
    // Offsetting by 0x100 keeps scan codes distinct from key codes in assertions, e.g. key 0x41
    // gives 0x141.
    std::uint32_t ScanCodeOf(std::uint32_t virtualKey) override { return 0x100 + virtualKey; }
    // Logged as a Cursor entry with x and y in dx and dy; no hook is fed, so listeners see no move
    // message.
    void SetCursorPosition(int x, int y) override {
        cursor = {x, y};
        inputs.push_back({InjectedInput::Cursor, now, 0, x, y});
    }
    bool GetCursorPosition(ScreenPoint& point) override {
        point = cursor;
        return true;
    }
    ScreenMetrics GetScreenMetrics() override { return screen; }
    OsVersion GetOsVersion() override { return version; }

    // Example: now 2,500,000 microseconds gives tickBase + 2500.
    std::uint32_t TickCount() override { return tickBase + static_cast<std::uint32_t>(now / 1000); }
    std::int64_t MonotonicMicroseconds() override { return now; }
    // The clock moves first and due actions run afterwards, so an action due midway through a
    // sleep sees now at the sleep's end.
    void SleepMicroseconds(std::int64_t duration) override {
        sleeps.push_back(duration);
        now += duration;
        RunDueActions();
    }
    // No message cuts the wait short: the whole timeout passes.
    void WaitForMessages(std::int64_t timeout) override { SleepMicroseconds(timeout); }
    void BeginPreciseWaits() override { preciseWaits = true; }
    void EndPreciseWaits() override { preciseWaits = false; }
    // Fractions of a second are dropped: now 2,500,000 gives wallClockStart + 2.
    std::int64_t CurrentTime() override { return wallClockStart + now / 1000000; }
    // Example: 3725 seconds gives 1 hour, 2 minutes and 5 seconds.
    ClockTime LocalClockTime(std::int64_t time) override {
        auto seconds = static_cast<int>(time % 86400);
        return {seconds / 3600, seconds / 60 % 60, seconds % 60};
    }
    void SeedRandom(unsigned seed) override { seededWith = seed; }
    unsigned Random() override { return randomValue; }

    // Runs due actions without moving the clock, so only actions whose time has already passed
    // fire.
    void PumpMessages() override {
        ++pumps;
        RunDueActions();
    }
    // Script steps run without moving the clock. Once the script is used up, each call adds one
    // second and the 1000th such tick returns false, ending a loop that the script never stops.
    // Timeline actions are not run here even though the clock moves; they wait for the next pump
    // or sleep.
    bool FetchMessage() override {
        if (fetched_ < messageScript.size()) {
            messageScript[fetched_++]();
            return true;
        }
        now += 1000000;  // the stop window's timer
        return ++timerTicks_ < 1000;
    }
    // Nothing left to do: the script step already ran when the message was fetched.
    void DispatchFetchedMessage() override {}

    // The first match wins, which is the frontmost because windows runs front to back. Right and
    // bottom edges are exclusive: with left 0 and width 100, x 99 hits and x 100 misses.
    bool TopLevelWindowAt(ScreenPoint point, WindowOnScreen& window) override {
        ++windowLookups;
        for (const WindowOnScreen& candidate : windows) {
            const WindowRect& r = candidate.rect;
            if (point.x >= r.left && point.x < r.left + r.width && point.y >= r.top && point.y < r.top + r.height) {
                window = candidate;
                return true;
            }
        }
        return false;
    }
    // Clears found first, then keeps the exact class name matches in front-to-back order.
    void ListTopLevelWindows(const std::wstring& className, std::vector<WindowOnScreen>& found) override {
        ++windowLookups;
        found.clear();
        for (const WindowOnScreen& candidate : windows) {
            if (candidate.window.className == className) {
                found.push_back(candidate);
            }
        }
    }
    bool IsForegroundWindow(std::uintptr_t handle) override { return foreground == handle; }
    void BringWindowToForeground(std::uintptr_t handle) override { foreground = handle; }

    // True whenever a capture is attached, with or without the keyboard hook.
    bool CaptureHooksInstalled() override { return capture_ != nullptr; }
    bool InstallCaptureHooks(Capture& capture, bool keyboard, std::uint32_t& error) override {
        if (hookInstallFails) {
            error = hookError;
            return false;
        }
        capture_ = &capture;
        keyboardHookInstalled = keyboard;
        return true;
    }
    void RemoveCaptureHooks() override {
        capture_ = nullptr;
        keyboardHookInstalled = false;
    }
    bool BeginRunWatch(UserInputWatch& watch) override {
        runWatch = runWatchFails ? nullptr : &watch;
        return runWatch != nullptr;
    }
    void EndRunWatch() override { runWatch = nullptr; }

    // What a user does with real input while the hooks listen. A move puts the cursor there.
    void UserMouse(std::uint32_t message, int x, int y, std::uint32_t mouseData = 0) {
        // Only a move changes the cursor; button and wheel messages report at x, y while the
        // cursor stays where it was.
        if (message == 0x0200) {
            cursor = {x, y};
        }
        // The capture receives mouseData as given; the run watch below is told the input is not
        // injected.
        if (capture_) {
            capture_->OnMouseMessage(message, x, y, mouseData);
        }
        if (runWatch) {
            runWatch->OnMouse(message, x, y, false);
        }
    }
    // False when the key went to no window: the run took it as its hotkey.
    bool UserKey(std::uint32_t message, std::uint32_t virtualKey) {
        if (capture_ && keyboardHookInstalled) {
            capture_->OnKeyMessage(message, virtualKey);
        }
        // The capture sees the key before the watch, and sees it even when the watch takes it.
        return !(runWatch && runWatch->OnKey(message, virtualKey, false));
    }

    // Copies the entries of one kind in injection order.
    std::vector<InjectedInput> InputsOf(InjectedInput::Kind kind) const {
        std::vector<InjectedInput> found;
        for (const InjectedInput& input : inputs) {
            if (input.kind == kind) {
                found.push_back(input);
            }
        }
        return found;
    }

private:
    // Each action is moved out and erased before it runs, because it may sleep or pump and so
    // re-enter this loop; it therefore cannot fire twice. i stays put after an erase, and the size
    // is read again on every pass because an action may add or remove entries. Actions due
    // together run in scheduling order, not in time order.
    void RunDueActions() {
        for (std::size_t i = 0; i < timeline_.size();) {
            if (timeline_[i].first <= now) {
                auto action = std::move(timeline_[i].second);
                timeline_.erase(timeline_.begin() + static_cast<std::ptrdiff_t>(i));
                action();
            } else {
                ++i;
            }
        }
    }

    // The capture receives mouse data through OnMouseMessage unchanged; the run watch goes through
    // a lambda that drops the data and marks the input as injected.
    void FeedMouseToHooks(std::uint32_t flags, std::int32_t data) {
        if (capture_) {
            FeedMouseToHook(*capture_, flags, data, &Capture::OnMouseMessage);
        }
        if (runWatch) {
            auto injected = [](UserInputWatch& watch, std::uint32_t message, std::int32_t x, std::int32_t y,
                               std::uint32_t) { watch.OnMouse(message, x, y, true); };
            FeedMouseToHook(*runWatch, flags, data, injected);
        }
    }

    // The window messages a low-level mouse hook sees for the injected input.
    template <typename Hook, typename Call>
    void FeedMouseToHook(Hook& hook, std::uint32_t flags, std::int32_t data, Call call) {
        // Each button flag of the injected input is paired with the message a hook receives for
        // it.
        static const std::pair<std::uint32_t, std::uint32_t> kButtonMessages[] = {
            {MOUSE_LEFTDOWN, 0x0201}, {MOUSE_LEFTUP, 0x0202},   {MOUSE_RIGHTDOWN, 0x0204},
            {MOUSE_RIGHTUP, 0x0205},  {MOUSE_MIDDLEDOWN, 0x0207}, {MOUSE_MIDDLEUP, 0x0208},
        };
        // Order within one input: the move first, then buttons in table order, then the wheel, so
        // a move with left down yields the move before the press.
        if (flags & MOUSE_MOVE) {
            std::invoke(call, hook, 0x0200u, cursor.x, cursor.y, 0u);
        }
        for (auto [flag, message] : kButtonMessages) {
            if (flags & flag) {
                std::invoke(call, hook, message, cursor.x, cursor.y, 0u);
            }
        }
        if (flags & MOUSE_WHEEL) {
            // The wheel delta goes into the high 16 bits of the hook's mouse data: 120 becomes
            // 0x00780000 and -120 becomes 0xFF880000.
            std::invoke(call, hook, std::uint32_t{WM_MOUSEWHEEL_MESSAGE}, cursor.x, cursor.y,
                        static_cast<std::uint32_t>(data) << 16);
        }
    }

    // Pairs of due time and action, in scheduling order.
    std::vector<std::pair<std::int64_t, std::function<void()>>> timeline_;
    // Points at the engine's capture, which the fake does not own; it is set only between install
    // and remove.
    Capture* capture_ = nullptr;
    // Never reset, so each script step runs once over the fake's life.
    std::size_t fetched_ = 0;
    // Counts timer messages across all calls; it is never reset either.
    int timerTicks_ = 0;
};

// The main dialog and the windows of a run as plain values; every call is logged in order.
// The first of the queued values, removed, or the fallback once the queue is empty.
template <typename Value>
Value TakeFirst(std::vector<Value>& queue, Value fallback) {
    if (queue.empty()) {
        return fallback;
    }
    // Copied out before the erase because erasing invalidates front().
    Value first = queue.front();
    queue.erase(queue.begin());
    return first;
}

// Dialog actions append a fixed name to log so that a test can check their order; queries return
// the public fields below.
class FakeWindows final : public EngineWindows {
public:
    std::vector<std::wstring> log;
    std::vector<std::wstring> messages;
    // Parallel to messages: entry i is the icon of message i.
    std::vector<MessageIcon> messageIcons;
    std::vector<std::wstring> records;  // full paths, in list order
    int selected = -1;
    RepeatControls controls;
    bool moveNoStop = false;
    bool noProgressWindow = false;
    bool userControlTip = true;
    FollowWindowsSettings followWindows;
    std::wstring recordDirectory;
    bool saveDialogAccepts = true;
    std::wstring savedDescription = L"described";
    std::vector<std::wstring> chosenLocations;  // in turn; an empty one cancels the save-file dialog
    std::vector<std::wstring> offeredLocations;
    std::vector<MessageAnswer> answers;  // to the message boxes in turn, then Ok
    bool shutdownProceeds = false;
    int exitCode = 0;
    std::wstring status;
    std::uint32_t progressRange = 0;
    std::uint32_t progressPosition = 0;
    // Every text set, repeats included; status keeps only the last one.
    std::vector<std::wstring> statusHistory;

    // The buttons are ignored; each call takes the next queued answer.
    MessageAnswer Show(const std::wstring& text, MessageButtons, MessageIcon icon) override {
        messages.push_back(text);
        messageIcons.push_back(icon);
        log.push_back(L"Message");
        return TakeFirst(answers, MessageAnswer::Ok);
    }
    void HideMainDialog() override { log.push_back(L"HideMainDialog"); }
    void ShowMainDialogMinimizedNoActivate() override { log.push_back(L"ShowMainDialogMinimizedNoActivate"); }
    void BringMainDialogBack(bool topmostToggle) override {
        log.push_back(topmostToggle ? L"BringMainDialogBack+Topmost" : L"BringMainDialogBack");
    }
    void FocusRecordList() override { log.push_back(L"FocusRecordList"); }
    void CloseMainDialog() override { log.push_back(L"CloseMainDialog"); }
    void PostCloseMainDialog() override { log.push_back(L"PostCloseMainDialog"); }
    // Only stores the code: the test process keeps running, and so does any engine code after the
    // call.
    void ExitProcess(int code) override {
        exitCode = code;
        log.push_back(L"ExitProcess");
    }
    int RecordCount() override { return static_cast<int>(records.size()); }
    int FirstSelectedRecord() override { return selected; }
    // at() throws std::out_of_range on a bad index instead of reading past the list.
    std::wstring RecordPath(int index) override { return records.at(static_cast<std::size_t>(index)); }
    // Always appends, even a path already listed, so a repeat shows up as a duplicate.
    void AddOrSelectRecord(const std::wstring& path) override {
        records.push_back(path);
        log.push_back(L"AddOrSelectRecord");
    }
    RepeatControls ReadRepeatControls() override { return controls; }
    void SaveRepeatOptions() override { log.push_back(L"SaveRepeatOptions"); }
    bool MoveNoStop() override { return moveNoStop; }
    bool NoProgressWindow() override { return noProgressWindow; }
    bool UserControlTip() override { return userControlTip; }
    FollowWindowsSettings FollowWindows() override { return followWindows; }
    // Fixed text that does not change when pauseRepeatHotkey is changed.
    std::wstring PauseHotkeyText() override { return L"Ctrl + F11"; }
    KeyCombo stopRecordHotkey{0x71, kComboShift};  // Shift+F2
    KeyCombo stopRepeatHotkey{0x71, kComboAlt};    // Alt+F2
    KeyCombo pauseRepeatHotkey{0x7A, kComboControl};  // Ctrl+F11
    KeyCombo StopRecordHotkey() override { return stopRecordHotkey; }
    KeyCombo StopRepeatHotkey() override { return stopRepeatHotkey; }
    KeyCombo PauseRepeatHotkey() override { return pauseRepeatHotkey; }
    std::wstring RecordDirectory() override { return recordDirectory; }
    void CreateRecordDirectory() override { log.push_back(L"CreateRecordDirectory"); }
    void CreateStopWindow() override { log.push_back(L"CreateStopWindow"); }
    void DestroyStopWindow() override { log.push_back(L"DestroyStopWindow"); }
    // Keeps the name the engine proposed and leaves it unchanged, and writes savedDescription even
    // when the dialog is declined.
    bool RunSaveDialog(std::wstring& name, std::wstring& description) override {
        proposedName = name;
        description = savedDescription;
        log.push_back(L"SaveDialog");
        return saveDialogAccepts;
    }
    // Records the path the engine offered, then replaces it with the next chosen location; an
    // exhausted queue yields an empty path and so a cancel.
    bool ChooseSaveLocation(std::wstring& path) override {
        offeredLocations.push_back(path);
        log.push_back(L"ChooseSaveLocation");
        path = TakeFirst(chosenLocations, std::wstring());
        return !path.empty();
    }
    void CreateProgressWindow(ProgressWindowShow show, bool registerHotkeys) override {
        progressShow = show;
        progressHotkeysRegistered = registerHotkeys;
        log.push_back(L"CreateProgressWindow");
    }
    void DestroyProgressWindow() override { log.push_back(L"DestroyProgressWindow"); }
    // Stored as given, with no check that the position stays within the range.
    void SetProgressRange(std::uint32_t total) override { progressRange = total; }
    void SetProgressPosition(std::uint32_t position) override { progressPosition = position; }
    void SetStatusText(const std::wstring& text) override {
        status = text;
        statusHistory.push_back(text);
    }
    std::wstring StatusText() override { return status; }
    void ShowStopTip() override { log.push_back(L"ShowStopTip"); }
    bool RunShutdownCountdown() override {
        log.push_back(L"ShutdownCountdown");
        return shutdownProceeds;
    }

    std::wstring proposedName;
    // Stays Hidden until CreateProgressWindow is called.
    ProgressWindowShow progressShow = ProgressWindowShow::Hidden;
    bool progressHotkeysRegistered = false;

    // True if the entry appears anywhere in log; order and count are not checked.
    bool Logged(const std::wstring& entry) const {
        for (const std::wstring& line : log) {
            if (line == entry) {
                return true;
            }
        }
        return false;
    }
};
