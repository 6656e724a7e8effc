#pragma once
// The windows that a recording or a repeat run works with: the main dialog and its controls,
// the stop window, the progress window and the dialogs at the end of a run. The main dialog
// implements it; the tests use a fake.

#include <cstdint>
#include <string>

#include "MessageSink.h"
#include "KeyCombo.h"

// The repeat-option controls of the main dialog as they stand.
struct RepeatControls {
    bool onceChecked = false;  // "Repeat once"
    bool timesChecked = false;  // "Repeat" ... "times"
    bool timeChecked = false;  // "Repeat for" ... "time"
    std::wstring timesText;
    std::wstring timeText;
    int timeUnitIndex = 0;  // "ms", "second", "minute", "hour"
    bool delayChecked = false;
    std::wstring delayHoursText;
    std::wstring delayMinutesText;
    std::wstring delaySecondsText;
    bool randomDelayChecked = false;
    int speedPosition = 5;  // 0 ("Slow") to 10 ("Fast")
    bool shutdownChecked = false;
    bool noActivateChecked = false;
};

enum class ProgressWindowShow { Hidden, NoActivate, Activate };

// "Follow windows": a run presses in the window each press was recorded in, wherever it is now.
struct FollowWindowsSettings {
    bool on = false;
    std::uint32_t waitSeconds = 10;  // for a window that is not there yet
    bool goOnWhenMissing = false;    // else a window that never comes stops the run
};

class EngineWindows : public MessageSink {
public:
    // Main dialog.
    virtual void HideMainDialog() = 0;
    virtual void ShowMainDialogMinimizedNoActivate() = 0;
    // Shown, made the foreground window and, with topmostToggle, raised through top-most and back.
    virtual void BringMainDialogBack(bool topmostToggle) = 0;
    virtual void FocusRecordList() = 0;
    virtual void CloseMainDialog() = 0;      // sends WM_CLOSE
    virtual void PostCloseMainDialog() = 0;  // posts WM_CLOSE
    virtual void ExitProcess(int exitCode) = 0;

    // Record list and repeat options.
    virtual int RecordCount() = 0;
    virtual int FirstSelectedRecord() = 0;  // -1 when none is selected
    virtual std::wstring RecordPath(int index) = 0;
    virtual void AddOrSelectRecord(const std::wstring& path) = 0;
    virtual RepeatControls ReadRepeatControls() = 0;
    virtual void SaveRepeatOptions() = 0;
    // The settings a run reads when it starts ("MoveNoStop", "NoProgWnd") and ends ("UserCtrlTip").
    virtual bool MoveNoStop() = 0;
    virtual bool NoProgressWindow() = 0;
    virtual bool UserControlTip() = 0;
    virtual FollowWindowsSettings FollowWindows() = 0;  // as the settings hold them when a run starts
    virtual std::wstring PauseHotkeyText() = 0;
    // The hotkeys as they are set now; a program without one gives key 0.
    virtual KeyCombo StopRecordHotkey() = 0;
    virtual KeyCombo StopRepeatHotkey() = 0;
    virtual KeyCombo PauseRepeatHotkey() = 0;

    // Recording.
    virtual std::wstring RecordDirectory() = 0;
    virtual void CreateRecordDirectory() = 0;
    virtual void CreateStopWindow() = 0;
    virtual void DestroyStopWindow() = 0;
    // The save dialog with the proposed name; false when cancelled.
    virtual bool RunSaveDialog(std::wstring& name, std::wstring& description) = 0;
    // The system's save-file dialog, starting from path (a record file that could not be
    // written); false when cancelled.
    virtual bool ChooseSaveLocation(std::wstring& path) = 0;

    // Progress window. While it exists the main dialog's start hotkeys rest, so that the run's own
    // keys reach the windows it plays into. With registerHotkeys (when the run cannot watch the
    // keyboard itself) it registers the stop-repeat (and pause-repeat) hotkeys.
    virtual void CreateProgressWindow(ProgressWindowShow show, bool registerHotkeys) = 0;
    virtual void DestroyProgressWindow() = 0;
    virtual void SetProgressRange(std::uint32_t total) = 0;
    virtual void SetProgressPosition(std::uint32_t position) = 0;
    virtual void SetStatusText(const std::wstring& text) = 0;
    virtual std::wstring StatusText() = 0;

    // End of a run.
    virtual void ShowStopTip() = 0;
    virtual bool RunShutdownCountdown() = 0;  // false when the user cancelled the shutdown

protected:
    ~EngineWindows() = default;
};
