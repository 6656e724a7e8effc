#pragma once
// Where windows open: dialogs centred on their owner, the main window where the user left it as
// long as a screen still shows it, and never exactly on top of a sibling program's main window.
// Window-free: the windows feed in rectangles and act on the answers.

#include <optional>
#include <span>

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const ScreenRect&) const = default;
};

struct WindowCorner {
    int x = 0;
    int y = 0;
    bool operator==(const WindowCorner&) const = default;
};

// The top-left corner that centres a window of the size on the area, moved as little as needed
// to keep it inside the work area (its top-left corner first, when it is larger).
WindowCorner CentredPosition(const ScreenRect& area, int width, int height, const ScreenRect& workArea);

// The main window's top-left corner: the stored one when the window there overlaps one of the
// screens' work areas (then moved fully into the work area it overlaps most), else centred on
// the primary work area. While that corner lies less than `step` from a sibling window's corner
// in both directions, the window steps down and right by `step` (until it would leave the work
// area), so that the sibling's title bar stays in sight.
WindowCorner MainWindowPosition(std::optional<WindowCorner> stored, int width, int height,
                               std::span<const ScreenRect> workAreas, const ScreenRect& primaryWorkArea,
                               std::span<const WindowCorner> siblingCorners, int step);
