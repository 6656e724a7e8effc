#pragma once
// Where the two corner panels (stop window, progress window) go, and when they step out of the
// cursor's way. Window-free: the windows feed in their rectangles and act on the answers.

#include "../win/WindowPlacement.h"

// The top-left corner of a panel on the screen.
struct PanelOrigin {
    int x = 0;
    int y = 0;
    bool operator==(const PanelOrigin&) const = default;
};

// Top-left corners that put a panel of the given size into a bottom corner of the work area.
// The left corner is the work area's left edge, so a task bar on the left never covers the panel.
PanelOrigin BottomRightPosition(const ScreenRect& workArea, const ScreenRect& panel);
PanelOrigin BottomLeftPosition(const ScreenRect& workArea, const ScreenRect& panel);

enum class DodgeMove { Stay, ToBottomLeft, ToBottomRight };

// Counts the consecutive one-second ticks at which the cursor was over a panel. At the third the
// panel jumps to the other bottom corner and the count starts again; a tick with the cursor
// elsewhere also starts it again.
class CursorDodge {
public:
    DodgeMove Tick(bool cursorOverPanel, bool panelAtLeftCorner);

private:
    static constexpr unsigned kTicksBeforeJump = 3;
    unsigned ticksOver_ = 0;
};
