#pragma once
// The DPI a window's pixels are drawn for, which ScaleForDpi (DpiScale.h) scales the controls'
// sizes to. Apart from DpiScale.h because it needs a window; DpiScale.h stays pure arithmetic.

#include <windows.h>

// The window's own DPI: that of its monitor for the programs, which are aware of each monitor's
// DPI (Windows 10 1607 and later); on older systems, where a window has no DPI of its own, that
// of the screen.
int WindowDpi(HWND window);

// A system metric (SM_CXEDGE, SM_CXICON, ...) at the DPI; on systems before Windows 10 1607 the
// screen's own.
int SystemMetricForDpi(int index, int dpi);
