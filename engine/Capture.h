#pragma once
// The capture list of a recording and what the low-level hooks append to it. Each hook call is
// one table look-up, one clock read and one append: Windows removes a hook that is slow.

#include <cstdint>
#include <deque>
#include <mutex>

#include "InputEvent.h"
#include "KeyCombo.h"
#include "Platform.h"
#include "PressWindows.h"
#include "ProgramFlags.h"

// Window messages as the hooks receive them.
enum : std::uint32_t {
    WM_KEYDOWN_MESSAGE = 0x0100,
    WM_KEYUP_MESSAGE = 0x0101,
    WM_SYSKEYDOWN_MESSAGE = 0x0104,
    WM_SYSKEYUP_MESSAGE = 0x0105,
    WM_MOUSEFIRST_MESSAGE = 0x0200,  // WM_MOUSEMOVE
    WM_MOUSEWHEEL_MESSAGE = 0x020A,
};

// Removes the recording's ending from the events; see Capture::LeaveOutEnding. The events that
// stay keep their times, and the last one has no delay.
void RemoveRecordingEnding(EventList& events, RecordingEnd end, KeyCombo stopHotkey);

class Capture {
public:
    // With a lock, the list may also be touched from other threads while the hooks append.
    Capture(Platform& platform, bool locked) : platform_(platform), locked_(locked) {}

    void Clear();
    bool Empty() const { return events_.empty(); }
    // A contiguous copy for the record file, made once the hooks are gone.
    EventList Events() const { return EventList(events_.begin(), events_.end()); }
    // The windows of the presses, once the recording's ending is left out.
    const PressWindows& Presses() const { return presses_; }
    // Leaves out the input that ended the recording: the press and release on the Stop button,
    // or the stop hotkey's keys.
    void LeaveOutEnding(RecordingEnd end, KeyCombo stopHotkey);
    // Looks up the window of each press the hook noted since the last call. On the recording's
    // thread, between messages: never inside the hook.
    void DescribePresses(Platform& platform);

    // Called by the mouse hook for every HC_ACTION message; mouseData as the hook reports it.
    void OnMouseMessage(std::uint32_t message, std::int32_t x, std::int32_t y, std::uint32_t mouseData);
    // Called by the keyboard hook for every HC_ACTION message.
    void OnKeyMessage(std::uint32_t message, std::uint32_t virtualKey);

private:
    void AppendEvent(const InputEvent& event);
    void NotePress(std::int32_t x, std::int32_t y);
    void IndexPressesByEvent();

    // A press whose window is still to be looked up: the how-manieth press it was, and where.
    struct NotedPress {
        std::uint32_t ordinal;
        ScreenPoint point;
    };

    Platform& platform_;
    const bool locked_;
    std::mutex captureLock_;
    // Grows in fixed-size blocks: an append never moves what was captured, so no hook call copies
    // a long recording, which could take longer than the system lets a hook take.
    std::deque<InputEvent> events_;
    // Gaps are measured on the high-resolution clock from the first event, and each delay is the
    // rounded total so far minus what earlier delays hold: the delays add up to the recording's length.
    std::int64_t firstEventMicros_ = 0;
    std::uint64_t storedMilliseconds_ = 0;
    std::uint32_t pressCount_ = 0;
    std::vector<NotedPress> notedPresses_;
    PressWindows presses_;  // eventIndex holds the press's ordinal until the recording ends
};
