/*
 * Places the corner panels from the system work area and the window's current screen rectangle,
 * leaving the corner arithmetic to the placement helpers. Each dodge-timer tick asks the
 * CursorDodge which corner to take. The face is painted with a brush and pen held by scoped
 * owners, so they are released when the call ends.
 */
#include "CornerPanel.h"

#include "../win/Handles.h"

namespace {

ScreenRect ToScreenRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// When the system cannot tell the work area, the full-screen size stands in for it.
ScreenRect WorkArea() {
    RECT area = {};
    if (::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        return ToScreenRect(area);
    }
    // The fallback rectangle starts at the origin, so a panel placed against it ends at the
    // full-screen width and height.
    return {0, 0, ::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN)};
}

ScreenRect WindowRect(HWND window) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return ToScreenRect(rect);
}

void MoveTo(HWND window, PanelOrigin position) {
    ::SetWindowPos(window, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void MoveToBottomRight(HWND window) { MoveTo(window, BottomRightPosition(WorkArea(), WindowRect(window))); }

void MoveToBottomLeft(HWND window) { MoveTo(window, BottomLeftPosition(WorkArea(), WindowRect(window))); }

void DodgeCursor(HWND panel, CursorDodge& dodge) {
    RECT rect = {};
    ::GetWindowRect(panel, &rect);
    POINT cursor = {};
    // If GetCursorPos fails, the cursor counts as not over the panel.
    bool cursorOver = ::GetCursorPos(&cursor) && ::PtInRect(&rect, cursor);
    // The panel counts as being on the left only when its left edge lies exactly on the work
    // area's left edge.
    switch (dodge.Tick(cursorOver, rect.left == WorkArea().left)) {
    case DodgeMove::ToBottomLeft:
        MoveToBottomLeft(panel);
        break;
    case DodgeMove::ToBottomRight:
        MoveToBottomRight(panel);
        break;
    case DodgeMove::Stay:
        break;
    }
}

void PaintPanelFace(HWND panel, HDC dc) {
    RECT client = {};
    ::GetClientRect(panel, &client);
    UniqueBrush face(::CreateSolidBrush(kPanelFace));
    UniquePen outline(::CreatePen(PS_SOLID, 1, kPanelOutline));
    ScopedSelect selectedFace(dc, face.Get());
    ScopedSelect selectedOutline(dc, outline.Get());
    ::Rectangle(dc, client.left, client.top, client.right, client.bottom);
}
