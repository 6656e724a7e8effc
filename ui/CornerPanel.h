#pragma once
// What the stop window and the progress window share: a place in a bottom corner of the work
// area, the jump to the other corner when the cursor rests on them, and their white face with a
// blue outline.

#include <windows.h>

#include "PanelPlacement.h"

constexpr UINT_PTR kDodgeTimerId = 100;
constexpr UINT kDodgeTimerPeriodMs = 1000;
constexpr COLORREF kPanelFace = RGB(255, 255, 255);
constexpr COLORREF kPanelOutline = RGB(36, 93, 219);

// Each keeps the window's size and neither activates it nor changes its z-order.
void MoveToBottomRight(HWND window);
void MoveToBottomLeft(HWND window);

// One tick of a panel's dodge timer.
void DodgeCursor(HWND panel, CursorDodge& dodge);

// The whole client area white inside a one-pixel blue outline.
void PaintPanelFace(HWND panel, HDC dc);
