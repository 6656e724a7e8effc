#pragma once
// The arithmetic of the editor window and of its picture of the mouse path: where the event list
// and the picture go in the window, and where a screen position lands in the picture. Window-free:
// the window feeds in its sizes and its DPI and draws what comes back.

#include <cstddef>
#include <vector>

#include "../engine/InputEvent.h"
#include "../ui/PanelPlacement.h"

struct PathPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PathPoint&) const = default;
};

// The editor's client area: the list on the left, the picture on the right, the status bar below.
struct EditorLayout {
    ScreenRect list;
    ScreenRect picture;
    bool operator==(const EditorLayout&) const = default;
};

// The list takes a little over half the width but never less than it needs for its columns (when
// the window is that wide); the picture takes the rest beside a gap. Sizes are for 96 DPI and
// scaled to the window's.
EditorLayout LayOutEditor(int clientWidth, int clientHeight, int statusBarHeight, int dpi);

// Screen positions to picture pixels: the area shown is the screen (left-top at 0, 0) joined with
// every mouse position of the record, scaled as large as the picture allows without distortion,
// centred, inside a margin.
class PathProjection {
public:
    PathProjection(const EventList& events, int screenWidth, int screenHeight, int pictureWidth,
                   int pictureHeight, int dpi);

    PathPoint Project(int x, int y) const;
    // The screen's frame in picture pixels.
    ScreenRect ScreenFrame() const { return screenFrame_; }

private:
    int areaLeft_ = 0;
    int areaTop_ = 0;
    double scale_ = 1;
    double offsetX_ = 0;
    double offsetY_ = 0;
    ScreenRect screenFrame_;
};

// The mouse events of [first, end) as a line in picture pixels: one point per event, with a point
// that repeats the one before left out, so that a long record becomes no more points than the
// pixels its path crosses.
std::vector<PathPoint> ProjectedPath(const EventList& events, std::size_t first, std::size_t end,
                                     const PathProjection& projection);
