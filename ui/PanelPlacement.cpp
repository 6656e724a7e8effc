/*
 * Computes the origins that put a panel into a bottom corner of the work area, and counts cursor
 * ticks so CursorDodge can tell a panel when to move.
 */
#include "PanelPlacement.h"

PanelOrigin BottomRightPosition(const ScreenRect& workArea, const ScreenRect& panel) {
    return {workArea.right - panel.Width(), workArea.bottom - panel.Height()};
}

PanelOrigin BottomLeftPosition(const ScreenRect& workArea, const ScreenRect& panel) {
    return {workArea.left, workArea.bottom - panel.Height()};
}

DodgeMove CursorDodge::Tick(bool cursorOverPanel, bool panelAtLeftCorner) {
    if (!cursorOverPanel) {
        ticksOver_ = 0;
        return DodgeMove::Stay;
    }
    // With kTicksBeforeJump at 3, three ticks over the panel return Stay, Stay and then a move,
    // after which the count resets to 0.
    if (++ticksOver_ < kTicksBeforeJump) {
        return DodgeMove::Stay;
    }
    ticksOver_ = 0;
    return panelAtLeftCorner ? DodgeMove::ToBottomRight : DodgeMove::ToBottomLeft;
}
