#pragma once
// The DPI a window's pixels are drawn for, which ScaleForDpi (DpiScale.h) scales the controls'
// sizes to. Apart from DpiScale.h because it needs a window; DpiScale.h stays pure arithmetic.

#include <windows.h>

#include "../win/Handles.h"

// The DPI of the screen the window's pixels are drawn for.
inline int WindowDpi(HWND window) {
    ScopedWindowDc dc(window);
    return ::GetDeviceCaps(dc.Get(), LOGPIXELSY);
}
