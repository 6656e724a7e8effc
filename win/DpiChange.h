#pragma once
// What the windows do when they move to a screen of another DPI.

#include <windows.h>

#include "Handles.h"

// Sent to child windows after their top-level window took a new DPI (Windows 10 1703 and later;
// the program builds against headers for Windows 7, which lack it).
constexpr UINT kDpiChangedAfterParent = 0x02E3;

// WM_DPICHANGED's lParam points to the rectangle the system suggests at the new DPI: taking it
// keeps the window under the cursor that dragged it and gives it its size at the new scale.
inline void MoveToSuggestedRect(HWND window, LPARAM suggested) {
    const auto& rect = *reinterpret_cast<const RECT*>(suggested);
    ::SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// A font of the face and point size as a dialog template names it, for a window at the DPI.
inline UniqueFont CreatePointFont(const wchar_t* face, int points, int dpi) {
    LOGFONTW attributes = {};
    attributes.lfHeight = -::MulDiv(points, dpi, 72);
    attributes.lfWeight = FW_NORMAL;
    attributes.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(attributes.lfFaceName, face, LF_FACESIZE);
    return UniqueFont(::CreateFontIndirectW(&attributes));
}
