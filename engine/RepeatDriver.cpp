#include "RepeatDriver.h"

#include <algorithm>

#include "FileStore.h"
#include "TextFormat.h"

namespace {

constexpr int kWarmUpSlices = 6;
constexpr std::uint32_t kWarmUpSliceMicroseconds = 50000;
constexpr std::int64_t kSecondMicroseconds = 1000000;
// A scaled wait never wraps: it ends at most this far away (the longest 32-bit millisecond wait).
constexpr double kLongestWaitMicroseconds = 4294967295.0 * 1000;

std::int64_t ScaledDelayMicroseconds(std::uint32_t delay, double speedFactor) {
    return static_cast<std::int64_t>(std::min(delay * speedFactor * 1000, kLongestWaitMicroseconds));
}

}  // namespace

std::uint32_t TotalDuration(const EventList& events) {
    std::uint32_t total = 0;
    for (const InputEvent& event : events) {
        total += event.delay;
    }
    return total;
}

void RepeatDriver::RunRepeat() {
    EngineBusy::Scope busy = busy_.Begin(EngineBusy::Activity::Repeating);
    if (!busy) {
        return;
    }
    std::wstring path;
    if (!ChooseRecord(path)) {
        return;
    }
    EventList events;
    if (!ReadRecord(path, events, busy)) {
        return;
    }

    RunSettings settings = InterpretRepeatControls(windows_.ReadRepeatControls());
    settings.noActivate = settings.noActivate && profile_.noActivateOption;
    std::uint32_t total = TotalDuration(events);
    PrepareRun(events, settings, total);
    platform_.BeginPreciseWaits();
    PlayPasses(events, settings, total);
    platform_.EndPreciseWaits();
    if (watching_) {
        platform_.EndRunWatch();
        watching_ = false;
    }
    windows_.DestroyProgressWindow();
    FinishRun(settings, busy);
}

// Only a record that can be played is kept as the last record in the stored options. A
// command-line run that cannot play ends the program, with an exit code that says why.
bool RepeatDriver::ReadRecord(const std::wstring& path, EventList& events, EngineBusy::Scope& busy) {
    std::wstring description, error;
    if (!ReadRecordFile(path, format_, description, events, presses_, error)) {
        windows_.Show(error, MessageButtons::Ok);
        busy.End();
        EndCommandLineRun(FileExists(path) ? kProcessExitRecordUnreadable : kProcessExitRecordMissing);
        return false;
    }
    if (profile_.saveOptionsInRun) {
        windows_.SaveRepeatOptions();
    }
    if (events.empty()) {
        if (profile_.emptyRecordMessage) {
            windows_.Show(FormatText(L"Record: '%s' is empty!", {path}), MessageButtons::Ok);
        }
        busy.End();
        EndCommandLineRun(kProcessExitRecordEmpty);
        return false;
    }
    return true;
}

void RepeatDriver::EndCommandLineRun(int exitCode) {
    if (flags_.CommandLineRepeat) {
        flags_.ExitCode = exitCode;
        windows_.PostCloseMainDialog();
    }
}

// One record in the list is repeated even when it is not selected; of several, the first selected.
bool RepeatDriver::ChooseRecord(std::wstring& path) {
    int count = windows_.RecordCount();
    if (count == 0) {
        windows_.Show(L"There is no Record, please click 'Record' to create a Record first.", MessageButtons::Ok,
                      MessageIcon::Information);
        return false;
    }
    int index = count == 1 ? 0 : windows_.FirstSelectedRecord();
    if (index < 0) {
        windows_.Show(L"Please select the Record you want to repeat!", MessageButtons::Ok);
        return false;
    }
    path = windows_.RecordPath(index);
    return true;
}

void RepeatDriver::PrepareRun(const EventList& events, const RunSettings& settings, std::uint32_t total) {
    if (settings.noActivate) {
        windows_.ShowMainDialogMinimizedNoActivate();
    }
    windows_.HideMainDialog();
    flags_.StopRequest = false;

    bool progressShown = true;
    stopOnUserMove_ = true;
    if (profile_.runOptions) {
        stopOnUserMove_ = !windows_.MoveNoStop();
        progressShown = !windows_.NoProgressWindow();
    }
    injector_.BeginRun(platform_.GetScreenMetrics(), platform_.GetOsVersion());
    follow_ = windows_.FollowWindows();
    follow_.on = follow_.on || flags_.CommandLineFollowWindows;
    followedPress_.clear();
    if (follow_.on) {
        followedPress_ = FollowedPressOfEvents(events, presses_);
    }
    ScreenPoint cursor;
    platform_.GetCursorPosition(cursor);
    playedCursorKnown_ = false;
    watch_.Begin(cursor, windows_.StopRepeatHotkey(), profile_.pause ? windows_.PauseRepeatHotkey() : KeyCombo{});
    watching_ = platform_.BeginRunWatch(watch_);

    // The progress window exists, and its hotkeys work, even when it is not shown.
    ProgressWindowShow show = !progressShown        ? ProgressWindowShow::Hidden
                              : profile_.runOptions ? ProgressWindowShow::NoActivate
                                                    : ProgressWindowShow::Activate;
    windows_.CreateProgressWindow(show, !watching_);
    flags_.PauseRequest = false;
    flags_.StoppedByUser = false;
    windows_.SetProgressRange(total);
    if (settings.randomDelay) {
        platform_.SeedRandom(static_cast<unsigned>(platform_.CurrentTime()));
    }
}

void RepeatDriver::PlayPasses(const EventList& events, const RunSettings& settings, std::uint32_t total) {
    std::int64_t start = platform_.CurrentTime();
    // Time mode is measured in whole seconds of wall-clock time and tested between passes only.
    std::int64_t end = start + static_cast<std::int64_t>(settings.spanMilliseconds / 1000);
    if (profile_.warmUp) {
        WarmUp();
    }
    flags_.ShowStopTip = false;  // a stop asked for during the warm-up stays a stop by the user
    runStartTick_ = platform_.TickCount();

    for (std::uint32_t pass = 1; pass <= settings.count && !flags_.StopRequest; ++pass) {
        windows_.SetProgressPosition(0);
        if (settings.mode == RepeatMode::Time) {
            ClockTime started = platform_.LocalClockTime(start);
            windows_.SetStatusText(FormatText(L"Started at %02d:%02d:%02d, current %d",
                                              {started.hour, started.minute, started.second, pass}));
        } else {
            windows_.SetStatusText(FormatText(L"Repeat %d times, current %d", {settings.count, pass}));
        }
        PlayPass(events, settings.speedFactor);
        ReleaseHeldInput();
        bool lastPass = settings.mode == RepeatMode::Time ? platform_.CurrentTime() >= end
                                                           : pass == settings.count;
        if (lastPass) {
            break;
        }
        DelayBetweenPasses(settings, total);
    }
}

void RepeatDriver::PlayPass(const EventList& events, double speedFactor) {
    std::uint32_t position = 0;
    deadline_ = platform_.MonotonicMicroseconds();
    currentPress_ = -1;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& event = events[i];
        InputEvent played = followedPress_.empty() ? event : FollowWindow(i, event);
        if (flags_.StopRequest) {
            break;
        }
        PlayEvent(played, speedFactor);
        position += event.delay;
        windows_.SetProgressPosition(position);
        Pump();
    }
}

// The event moved to where it belongs in its press's window as that window is now. The window
// is looked for once per stretch of events that follow one press, at the stretch's first event,
// and brought to the foreground just before the press.
InputEvent RepeatDriver::FollowWindow(std::size_t index, const InputEvent& event) {
    int press = followedPress_[index];
    if (press != currentPress_) {
        currentPress_ = press;
        windowFound_ = press >= 0 && FindPressWindow(presses_[static_cast<std::size_t>(press)]);
    }
    if (!windowFound_ || !IsMouseEvent(event)) {
        return event;
    }
    const PressWindow& recorded = presses_[static_cast<std::size_t>(press)];
    ScreenPoint point = FollowPoint({event.x, event.y}, recorded.rect, window_.rect);
    if (IsButtonPress(event.type) && !platform_.IsForegroundWindow(window_.handle)) {
        platform_.BringWindowToForeground(window_.handle);
    }
    auto coordinate = [](int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); };
    return {event.type, coordinate(point.x), coordinate(point.y), event.wheelDelta, event.delay};
}

bool RepeatDriver::FindPressWindow(const PressWindow& press) {
    if (LookUpPressWindow(press)) {
        return true;
    }
    if (WaitForPressWindow(press)) {
        return true;
    }
    if (!flags_.StopRequest && !follow_.goOnWhenMissing) {
        PressWindowNeverCame(press);
    }
    return false;
}

bool RepeatDriver::LookUpPressWindow(const PressWindow& press) {
    platform_.ListTopLevelWindows(press.window.className, candidates_);
    int match = MatchWindow(press.window, candidates_);
    if (match < 0) {
        return false;
    }
    window_ = candidates_[static_cast<std::size_t>(match)];
    return true;
}

// Looks again after every slice until the window comes or the time set for it is over; stop and
// pause work as in any wait, and the whole wait moves the schedule on. The user's hand on the
// mouse does not stop this wait (they may be opening the window), and is forgiven after it.
bool RepeatDriver::WaitForPressWindow(const PressWindow& press) {
    std::int64_t begin = platform_.MonotonicMicroseconds();
    std::int64_t limit = std::int64_t{follow_.waitSeconds} * kSecondMicroseconds;
    std::int64_t paused = 0;
    std::wstring status = windows_.StatusText();
    windows_.SetStatusText(FormatText(L"Waiting for '%s'...", {WindowNameOf(press.window)}));
    bool found = false;
    while (!flags_.StopRequest && platform_.MonotonicMicroseconds() - begin - paused < limit) {
        platform_.WaitForMessages(kWaitSliceMicroseconds);
        Pump();
        if (profile_.pause && flags_.PauseRequest && !flags_.StopRequest) {
            paused += Pause();
        }
        if (!flags_.StopRequest && LookUpPressWindow(press)) {
            found = true;
            break;
        }
    }
    windows_.SetStatusText(status);
    watch_.ForgetHand();
    deadline_ += platform_.MonotonicMicroseconds() - begin;
    return found;
}

// The run stops, saying which window it missed; a command-line run ends with its own exit code.
void RepeatDriver::PressWindowNeverCame(const PressWindow& press) {
    windows_.Show(FormatText(L"The window '%s' did not appear. The repeat stops.", {WindowNameOf(press.window)}),
                  MessageButtons::Ok);
    flags_.StopRequest = true;
    if (flags_.CommandLineRepeat) {
        flags_.ExitCode = kProcessExitWindowMissing;
    }
}

void RepeatDriver::PlayEvent(const InputEvent& event, double speedFactor) {
    if (injector_.PlacesCursor(event)) {
        watch_.CursorPlacedAt({event.x, event.y});
    }
    if (IsMouseEvent(event)) {
        playedCursor_ = {event.x, event.y};
        playedCursorKnown_ = true;
    }
    if (!injector_.Inject(event)) {
        return;  // a type this program does not play: no wait either
    }
    std::int64_t wait = ScaledDelayMicroseconds(event.delay, speedFactor);
    if (wait == 0) {
        return;  // back to back, without sleeping or pumping
    }
    // Fallen more than a slice behind (a message box, a busy machine): the schedule restarts
    // from now rather than rushing the next events together.
    std::int64_t now = platform_.MonotonicMicroseconds();
    if (now - deadline_ > kWaitSliceMicroseconds) {
        deadline_ = now;
    }
    deadline_ += wait;
    WaitUntilDeadline();
}

void RepeatDriver::DelayBetweenPasses(const RunSettings& settings, std::uint32_t total) {
    windows_.SetProgressPosition(total);
    windows_.SetStatusText(L"Delaying until next repeat");
    std::uint32_t seconds = settings.delaySeconds;
    if (settings.randomDelay) {
        // 0 to seconds - 1 whole seconds
        seconds = static_cast<std::uint32_t>((platform_.Random() % 10000) / 10000.0 * seconds);
    }
    deadline_ = platform_.MonotonicMicroseconds();
    for (std::uint32_t second = 0; second < seconds && !flags_.StopRequest; ++second) {
        deadline_ += kSecondMicroseconds;
        WaitUntilDeadline();
    }
}

void RepeatDriver::WarmUp() {
    for (int slice = 0; slice < kWarmUpSlices; ++slice) {
        Pump();
        platform_.SleepMicroseconds(kWarmUpSliceMicroseconds);
    }
}

// Waits for the deadline in slices of at most 50 ms, handling the thread's messages as they
// come and checking the run after each slice, so a stop is noticed as soon as it is asked for.
// Time spent paused moves the deadline on.
void RepeatDriver::WaitUntilDeadline() {
    for (;;) {
        Pump();
        if (flags_.StopRequest) {
            return;
        }
        std::int64_t remaining = deadline_ - platform_.MonotonicMicroseconds();
        if (remaining <= 0) {
            return;
        }
        platform_.WaitForMessages(std::min(remaining, kWaitSliceMicroseconds));
        deadline_ += CheckRunState();
    }
}

// The thread's messages, then the user's own presses of the stop and pause hotkeys, which the
// run's keyboard hook saw.
void RepeatDriver::Pump() {
    platform_.PumpMessages();
    if (!watching_) {
        return;
    }
    if (watch_.TakeStopPress()) {
        flags_.StoppedByUser = true;
        flags_.StopRequest = true;
    }
    if (watch_.TakePausePresses() % 2 != 0) {
        flags_.PauseRequest = !flags_.PauseRequest;
    }
}

std::int64_t RepeatDriver::CheckRunState() {
    if (platform_.TickCount() - runStartTick_ < kInterventionGraceMilliseconds) {
        return 0;
    }
    if (stopOnUserMove_ && watching_ && watch_.HandOnMouse()) {
        flags_.StoppedByUser = true;
        flags_.ShowStopTip = true;
        flags_.StopRequest = true;
        return 0;
    }
    if (!profile_.pause || flags_.StopRequest || !flags_.PauseRequest) {
        return 0;
    }
    return Pause();
}

// Holds the run until the pause hotkey is pressed again. Meanwhile the user has the mouse and
// the keyboard to themselves: what the run holds is let go, and pressed again on resume, once the
// status text and the cursor are back where they were when the pause began.
std::int64_t RepeatDriver::Pause() {
    std::int64_t begin = platform_.MonotonicMicroseconds();
    ScreenPoint cursor = playedCursor_;
    bool haveCursor = playedCursorKnown_ || platform_.GetCursorPosition(cursor);
    std::wstring status = windows_.StatusText();
    windows_.SetStatusText(FormatText(L"Paused, Press %s to Continue", {windows_.PauseHotkeyText()}));
    if (haveCursor) {
        PlaceCursor(cursor);  // a button is let go where it is held
    }
    injector_.LetGoOfHeldInput();
    while (flags_.PauseRequest && !flags_.StopRequest) {
        Pump();
        platform_.WaitForMessages(kWaitSliceMicroseconds);
    }
    if (flags_.StopRequest) {
        injector_.ForgetHeldInput();  // already let go of
        return platform_.MonotonicMicroseconds() - begin;
    }
    windows_.SetStatusText(status);
    if (haveCursor) {
        PlaceCursor(cursor);
    }
    injector_.PressHeldInputAgain();
    watch_.ForgetHand();
    return platform_.MonotonicMicroseconds() - begin;
}

void RepeatDriver::PlaceCursor(ScreenPoint point) {
    watch_.CursorPlacedAt(point);
    platform_.SetCursorPosition(point.x, point.y);
}

void RepeatDriver::ReleaseHeldInput() {
    injector_.ReleaseHeldInput();
    if (profile_.keyboard) {
        injector_.ReleaseModifiers();
    }
}

void RepeatDriver::FinishRun(const RunSettings& settings, EngineBusy::Scope& busy) {
    if (flags_.ShowStopTip && !flags_.Closing && windows_.UserControlTip()) {
        windows_.ShowStopTip();
    }
    if (!flags_.KeepRunning) {  // an unattended run from the command line ends the program
        busy.End();
        if (flags_.StoppedByUser) {
            windows_.ExitProcess(kProcessExitStoppedByUser);
        } else {
            windows_.CloseMainDialog();
        }
        return;
    }
    if (flags_.Closing) {
        return;  // the program ends once the run is off the stack
    }
    // The Shutdown box as it is now: the user may have changed it while the run played.
    bool shutdown = InterpretRepeatControls(windows_.ReadRepeatControls()).shutdown;
    if (!flags_.StoppedByUser && shutdown && windows_.RunShutdownCountdown()) {
        return;  // the computer is shutting down
    }
    if (settings.noActivate) {
        windows_.ShowMainDialogMinimizedNoActivate();
    } else {
        windows_.BringMainDialogBack(profile_.topmostToggle);
        windows_.FocusRecordList();
    }
}
