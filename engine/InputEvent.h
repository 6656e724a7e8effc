#pragma once
// The unit in which the programs record and repeat: one mouse or keyboard action.
// The 12 bytes of an InputEvent are stored unchanged in record files, so the layout is binding.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

enum EventType : std::uint16_t {
    EV_MOUSE_MOVE = 0,
    EV_LBUTTON_DOWN = 1,
    EV_LBUTTON_UP = 2,
    EV_MBUTTON_DOWN = 3,  // middle before right: not the order of the window messages
    EV_MBUTTON_UP = 4,
    EV_RBUTTON_DOWN = 5,
    EV_RBUTTON_UP = 6,
    EV_WHEEL = 7,
    EV_KEY_DOWN = 8,
    EV_KEY_UP = 9,
};

constexpr std::uint16_t kLastMouseEventType = EV_WHEEL;
constexpr std::uint16_t kLastEventType = EV_KEY_UP;

struct InputEvent {
    std::uint16_t type;       // EventType; codes above 9 are never produced and never played
    std::int16_t x;           // screen x, or the low half of the virtual-key code for key events
    std::int16_t y;           // screen y, or the high half of the virtual-key code (always 0)
    std::int16_t wheelDelta;  // EV_WHEEL only: multiples of 120, positive away from the user
    std::uint32_t delay;      // milliseconds to wait after this event; 0 for the last one
};

static_assert(sizeof(InputEvent) == 12, "InputEvent is stored byte for byte");
static_assert(offsetof(InputEvent, type) == 0 && offsetof(InputEvent, x) == 2 &&
              offsetof(InputEvent, y) == 4 && offsetof(InputEvent, wheelDelta) == 6 &&
              offsetof(InputEvent, delay) == 8, "InputEvent field offsets are part of the file format");
static_assert(std::endian::native == std::endian::little,
              "record files are little-endian and events are copied to and from them as they are");

// Every type up to the wheel has a screen position; a key event's x holds its virtual-key code.
inline bool IsMouseEvent(const InputEvent& event) { return event.type <= kLastMouseEventType; }
inline bool IsKeyEvent(const InputEvent& event) { return event.type == EV_KEY_DOWN || event.type == EV_KEY_UP; }

inline bool IsButtonPress(std::uint16_t type) {
    return type == EV_LBUTTON_DOWN || type == EV_MBUTTON_DOWN || type == EV_RBUTTON_DOWN;
}

inline bool IsButtonRelease(std::uint16_t type) {
    return type == EV_LBUTTON_UP || type == EV_MBUTTON_UP || type == EV_RBUTTON_UP;
}

// One recording or one loaded record, in capture order.
using EventList = std::vector<InputEvent>;
