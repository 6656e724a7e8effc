#include "Capture.h"

#include <iterator>
#include <new>

namespace {

constexpr std::uint16_t kNotRecorded = 0xFFFF;

// Indexed by message - WM_MOUSEMOVE. Double clicks are passed on without being recorded.
constexpr std::uint16_t kMouseEventTypes[] = {
    EV_MOUSE_MOVE,    // WM_MOUSEMOVE
    EV_LBUTTON_DOWN,  // WM_LBUTTONDOWN
    EV_LBUTTON_UP,    // WM_LBUTTONUP
    kNotRecorded,     // WM_LBUTTONDBLCLK
    EV_RBUTTON_DOWN,  // WM_RBUTTONDOWN
    EV_RBUTTON_UP,    // WM_RBUTTONUP
    kNotRecorded,     // WM_RBUTTONDBLCLK
    EV_MBUTTON_DOWN,  // WM_MBUTTONDOWN
    EV_MBUTTON_UP,    // WM_MBUTTONUP
    kNotRecorded,     // WM_MBUTTONDBLCLK
    EV_WHEEL,         // WM_MOUSEWHEEL
};
static_assert(std::size(kMouseEventTypes) == WM_MOUSEWHEEL_MESSAGE - WM_MOUSEFIRST_MESSAGE + 1);

std::uint16_t KeyEventType(std::uint32_t message) {
    switch (message) {
    case WM_KEYDOWN_MESSAGE:
    case WM_SYSKEYDOWN_MESSAGE:
        return EV_KEY_DOWN;
    case WM_KEYUP_MESSAGE:
    case WM_SYSKEYUP_MESSAGE:
        return EV_KEY_UP;
    default:
        return kNotRecorded;
    }
}

std::uint32_t KeyOf(const InputEvent& event) {
    return static_cast<std::uint16_t>(event.x) | (std::uint32_t{static_cast<std::uint16_t>(event.y)} << 16);
}

// The generic, left and right key of each modifier, as the keyboard hook may report them.
struct ModifierKeys {
    std::uint32_t flag;
    std::uint32_t keys[3];
};
constexpr ModifierKeys kModifierKeys[] = {
    {kComboShift, {0x10, 0xA0, 0xA1}},
    {kComboControl, {0x11, 0xA2, 0xA3}},
    {kComboAlt, {0x12, 0xA4, 0xA5}},
};

bool IsOneOf(std::uint32_t key, const std::uint32_t (&keys)[3]) {
    return key == keys[0] || key == keys[1] || key == keys[2];
}

// The helpers below work on the capture's block-wise list as on a plain event list.

// Drops events from `first` on; a wait before them stays with the event before.
template <class Events>
void DropFrom(Events& events, std::size_t first) { events.resize(first); }

// Drops one event in the middle: its wait goes to the event before it.
template <class Events>
void DropKeepingTime(Events& events, std::size_t index) {
    if (index > 0) {
        events[index - 1].delay += events[index].delay;
    }
    events.erase(events.begin() + static_cast<std::ptrdiff_t>(index));
}

// The hotkey's main key, then the presses of its modifiers since each was last released.
template <class Events>
void RemoveHotkeyPresses(Events& events, KeyCombo hotkey) {
    for (std::size_t i = events.size(); i-- > 0;) {
        if (events[i].type == EV_KEY_DOWN && KeyOf(events[i]) == hotkey.key) {
            DropFrom(events, i);
            break;
        }
    }
    for (const ModifierKeys& modifier : kModifierKeys) {
        if ((hotkey.modifiers & modifier.flag) == 0) {
            continue;
        }
        for (std::size_t i = events.size(); i-- > 0;) {
            const InputEvent& event = events[i];
            if (event.type != EV_KEY_DOWN && event.type != EV_KEY_UP) {
                continue;
            }
            if (!IsOneOf(KeyOf(event), modifier.keys)) {
                continue;
            }
            if (event.type == EV_KEY_UP) {
                break;
            }
            DropKeepingTime(events, i);
        }
    }
}

template <class Events>
void RemoveEnding(Events& events, RecordingEnd end, KeyCombo stopHotkey) {
    if (end == RecordingEnd::StopButton) {
        for (std::size_t i = events.size(); i-- > 0;) {
            if (IsButtonPress(events[i].type)) {
                DropFrom(events, i);  // the press on the button, and what followed it
                break;
            }
        }
    } else if (end == RecordingEnd::StopHotkey && stopHotkey.key != 0) {
        RemoveHotkeyPresses(events, stopHotkey);
    }
    if (!events.empty()) {
        events.back().delay = 0;
    }
}

}  // namespace

void RemoveRecordingEnding(EventList& events, RecordingEnd end, KeyCombo stopHotkey) {
    RemoveEnding(events, end, stopHotkey);
}

void Capture::LeaveOutEnding(RecordingEnd end, KeyCombo stopHotkey) {
    std::unique_lock lock(captureLock_, std::defer_lock);
    if (locked_) {
        lock.lock();
    }
    RemoveEnding(events_, end, stopHotkey);
    IndexPressesByEvent();
}

// No press is left out in the middle of a recording, only at its end: the n-th press left is
// still the n-th press recorded.
void Capture::IndexPressesByEvent() {
    std::size_t kept = 0;
    std::uint32_t ordinal = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < events_.size() && next < presses_.size(); ++i) {
        if (!IsButtonPress(events_[i].type)) {
            continue;
        }
        if (presses_[next].eventIndex == ordinal) {
            presses_[next].eventIndex = static_cast<std::uint32_t>(i);
            if (kept != next) {
                presses_[kept] = std::move(presses_[next]);
            }
            ++kept;
            ++next;
        }
        ++ordinal;
    }
    presses_.resize(kept);
}

void Capture::DescribePresses(Platform& platform) {
    std::vector<NotedPress> noted;
    {
        std::unique_lock lock(captureLock_, std::defer_lock);
        if (locked_) {
            lock.lock();
        }
        noted.swap(notedPresses_);
    }
    for (const NotedPress& press : noted) {
        WindowOnScreen window;
        if (platform.TopLevelWindowAt(press.point, window)) {
            presses_.push_back({press.ordinal, std::move(window.window), window.rect});
        }
    }
}

void Capture::Clear() {
    std::unique_lock lock(captureLock_, std::defer_lock);
    if (locked_) {
        lock.lock();
    }
    events_.clear();
    storedMilliseconds_ = 0;
    pressCount_ = 0;
    notedPresses_.clear();
    presses_.clear();
}

void Capture::OnMouseMessage(std::uint32_t message, std::int32_t x, std::int32_t y, std::uint32_t mouseData) {
    if (message < WM_MOUSEFIRST_MESSAGE || message > WM_MOUSEWHEEL_MESSAGE) {
        return;
    }
    std::uint16_t type = kMouseEventTypes[message - WM_MOUSEFIRST_MESSAGE];
    if (type == kNotRecorded) {
        return;
    }
    auto wheelDelta = static_cast<std::int16_t>(type == EV_WHEEL ? mouseData >> 16 : 0);
    AppendEvent({type, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), wheelDelta, 0});
    if (IsButtonPress(type)) {
        NotePress(x, y);
    }
}

void Capture::NotePress(std::int32_t x, std::int32_t y) {
    std::unique_lock lock(captureLock_, std::defer_lock);
    if (locked_) {
        lock.lock();
    }
    try {
        notedPresses_.push_back({pressCount_++, {x, y}});
    } catch (const std::bad_alloc&) {
        // The press plays at its recorded position.
    }
}

void Capture::OnKeyMessage(std::uint32_t message, std::uint32_t virtualKey) {
    std::uint16_t type = KeyEventType(message);
    if (type == kNotRecorded) {
        return;
    }
    // The 32-bit key code spans x (low half) and y (high half).
    AppendEvent({type, static_cast<std::int16_t>(virtualKey & 0xFFFF), static_cast<std::int16_t>(virtualKey >> 16),
                 0, 0});
}

void Capture::AppendEvent(const InputEvent& event) {
    std::unique_lock lock(captureLock_, std::defer_lock);
    if (locked_) {
        lock.lock();
    }
    std::int64_t now = platform_.MonotonicMicroseconds();
    if (events_.empty()) {
        firstEventMicros_ = now;
        storedMilliseconds_ = 0;
    } else {
        auto elapsedMilliseconds = static_cast<std::uint64_t>((now - firstEventMicros_ + 500) / 1000);
        events_.back().delay = static_cast<std::uint32_t>(elapsedMilliseconds - storedMilliseconds_);
        storedMilliseconds_ = elapsedMilliseconds;
    }
    try {
        events_.push_back(event);
    } catch (const std::bad_alloc&) {
        // Out of memory in a very long recording: what was captured so far is kept.
    }
}
