#pragma once
// The window each button press of a recording went to, so that a repeat can find that window
// again wherever it is now and press at the same place in it. Records keep these in a chunk of
// their own after the events; readers that stop at the events never see it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "EventEdit.h"
#include "InputEvent.h"
#include "Platform.h"

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

// A top-level window as the system describes it.
struct WindowIdentity {
    std::wstring className;
    std::wstring title;
    std::wstring imageName;  // the file name of its process's program, e.g. "notepad.exe"
    bool operator==(const WindowIdentity&) const = default;
};

// The window of one press, as it was when the press was recorded.
struct PressWindow {
    std::uint32_t eventIndex = 0;  // of the press in the record's events
    WindowIdentity window;
    WindowRect rect;
    bool operator==(const PressWindow&) const = default;
};

// In the order of their presses, at most one per press.
using PressWindows = std::vector<PressWindow>;

// A top-level window on the screen now.
struct WindowOnScreen {
    std::uintptr_t handle = 0;
    WindowIdentity window;
    WindowRect rect;
};

constexpr std::uint32_t CHUNK_WINDOWS = 5;
// Longer class names, titles and program names are cut to this many UTF-16 units when recorded.
constexpr std::size_t kWindowTextLimit = 512;

// How the user knows the window: its title, or its class name when it has none.
const std::wstring& WindowNameOf(const WindowIdentity& window);

// The press's position relative to its window's top-left corner.
ScreenPoint PressOffset(const InputEvent& press, const PressWindow& window);

// Where a point recorded while the window was at `then` belongs now that it is at `now`. Along
// each axis: a window of the same size moves the point with it; a resized one keeps the point's
// distance to the nearer edge when it lies in the outer thirds, and its share of the size in the
// middle third. Points that were inside the window stay inside it.
ScreenPoint FollowPoint(ScreenPoint recorded, const WindowRect& then, const WindowRect& now);

// The recorded window among those on the screen: same class and program, and the same title or,
// failing that, the only window of that class and program. -1 when there is none or no way to choose.
int MatchWindow(const WindowIdentity& wanted, const std::vector<WindowOnScreen>& windows);

// The chunk's payload: a count, then per press its event index, the window's left, top, width and
// height, and its class name, title and program name, each a 16-bit length and UTF-16LE units.
std::vector<std::uint8_t> EncodePressWindows(const PressWindows& presses);

// False, with `presses` untouched, when the payload does not hold exactly such entries, a text is
// too long, an index is not that of a press after the one before, or a press lies outside its window.
bool DecodePressWindows(const std::uint8_t* payload, std::size_t size, const EventList& events,
                        PressWindows& presses);

// The same press windows for the events after an edit that left out or changed other events but
// kept every press, in order; none when the edit left out a press.
PressWindows PressWindowsAfterEdit(const PressWindows& presses, const EventList& before, const EventList& after);

// The windows of the presses an edit keeps, at the places it moved them to; the window of a press
// it removed goes with the press.
PressWindows PressWindowsThrough(const EventEdit& edit, const PressWindows& presses);

// For each event, the entry in `presses` whose window its position follows, or -1 for none:
// the moves since the release before a press, the press itself and its release.
std::vector<int> FollowedPressOfEvents(const EventList& events, const PressWindows& presses);
