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

}  // namespace

void Capture::Clear() {
    std::unique_lock lock(captureLock_, std::defer_lock);
    if (locked_) {
        lock.lock();
    }
    events_.clear();
    storedMilliseconds_ = 0;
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
