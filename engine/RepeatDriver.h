#pragma once
// A repeat run: the selected record played once, a number of times or for a span of time at
// the chosen speed, with the progress window up and the thread's messages pumped throughout,
// so the stop and pause hotkeys and the user's hand on the mouse are noticed within one slice.
//
// Each event's wait ends at a deadline on the high-resolution clock (the previous deadline plus
// the scaled delay), so neither slicing nor the time spent injecting and pumping stretches a
// pass: at speed 1.0 a record plays as long as it was recorded.

#include <cstdint>
#include <string>
#include <vector>

#include "EngineBusy.h"
#include "EngineProfile.h"
#include "EngineWindows.h"
#include "Injector.h"
#include "Platform.h"
#include "ProgramFlags.h"
#include "RecordFile.h"
#include "RunSettings.h"
#include "UserInputWatch.h"

constexpr std::int64_t kWaitSliceMicroseconds = 50000;
constexpr std::uint32_t kInterventionGraceMilliseconds = 300;

// Exit codes of a command-line run that did not play to its end (0: it did).
constexpr int kProcessExitStoppedByUser = -2;
constexpr int kProcessExitRecordMissing = 2;
constexpr int kProcessExitRecordUnreadable = 3;
constexpr int kProcessExitRecordEmpty = 4;
constexpr int kProcessExitAlreadyRunning = 5;
constexpr int kProcessExitWindowMissing = 6;  // following windows, one never came

// The sum of all delays in milliseconds: the length of one pass at speed 1.0.
std::uint32_t TotalDuration(const EventList& events);

class RepeatDriver {
public:
    RepeatDriver(Platform& platform, EngineWindows& windows, ProgramFlags& flags, EngineBusy& busy,
                 const EngineProfile& profile, const RecordFormat& format)
        : platform_(platform), windows_(windows), flags_(flags), busy_(busy), profile_(profile),
          format_(format), injector_(platform, profile.keyboard ? EV_KEY_UP : EV_WHEEL) {}

    // One whole run of the record selected in the main dialog; returns when it is over.
    void RunRepeat();

    // Injects the event, then waits its scaled delay.
    void PlayEvent(const InputEvent& event, double speedFactor);

    // After every wait slice: the grace period, the user-intervention test and the pause.
    // Returns how long it held the run paused, in microseconds.
    std::int64_t CheckRunState();

    // Lets go of every key and button the run holds; for the crash guard, before its report.
    void ReleaseHeldInput();

private:
    bool ChooseRecord(std::wstring& path);
    bool ReadRecord(const std::wstring& path, EventList& events, EngineBusy::Scope& busy);
    void EndCommandLineRun(int exitCode);
    void PrepareRun(const EventList& events, const RunSettings& settings, std::uint32_t total);
    void PlayPasses(const EventList& events, const RunSettings& settings, std::uint32_t total);
    void PlayPass(const EventList& events, double speedFactor);
    InputEvent FollowWindow(std::size_t index, const InputEvent& event);
    bool FindPressWindow(const PressWindow& press);
    bool LookUpPressWindow(const PressWindow& press);
    bool WaitForPressWindow(const PressWindow& press);
    void PressWindowNeverCame(const PressWindow& press);
    void DelayBetweenPasses(const RunSettings& settings, std::uint32_t total);
    void WarmUp();
    void WaitUntilDeadline();
    void Pump();
    std::int64_t Pause();
    void PlaceCursor(ScreenPoint point);
    void FinishRun(const RunSettings& settings, EngineBusy::Scope& busy);

    Platform& platform_;
    EngineWindows& windows_;
    ProgramFlags& flags_;
    EngineBusy& busy_;
    const EngineProfile& profile_;
    const RecordFormat& format_;
    Injector injector_;

    // Per run.
    bool stopOnUserMove_ = true;  // StopOnUserMove
    bool watching_ = false;  // the run's hooks tell the user's own input from the run's
    UserInputWatch watch_;
    // Where the run last put the cursor, as it knows it: under Wine the cursor reported can be the
    // X pointer's place instead.
    ScreenPoint playedCursor_;
    bool playedCursorKnown_ = false;
    std::uint32_t runStartTick_ = 0;  // RunStartTick
    std::int64_t deadline_ = 0;  // microseconds on the high-resolution clock

    // Following windows, per run: the record's press windows and, for each event, the press
    // whose window it follows (empty when the run does not follow windows).
    FollowWindowsSettings follow_;
    PressWindows presses_;
    std::vector<int> followedPress_;
    // Per stretch of events that follow one press: the window found for it.
    int currentPress_ = -1;
    bool windowFound_ = false;
    WindowOnScreen window_;
    std::vector<WindowOnScreen> candidates_;
};
