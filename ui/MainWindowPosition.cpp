/*
 * Gathers what MainWindowPosition needs to choose the main window's top-left corner: the stored
 * corner if the settings hold one, and the window's current size. It also collects the work area
 * of every monitor and of the primary one, the corners of the other programs' visible main
 * windows, and a DPI-scaled sibling step. PlaceMainWindow only moves the window, and
 * RememberMainWindowPosition writes its corner back.
 */
#include "MainWindowPosition.h"

#include <vector>

#include "../controls/DpiScale.h"
#include "../controls/WindowDpi.h"
#include "../win/WindowPlacement.h"

namespace {

// How far a window steps aside from a sibling on the same corner, at 96 DPI: a title bar's height.
constexpr int kSiblingStep = 32;

ScreenRect ToScreenRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Callback for EnumDisplayMonitors, with areas carrying the vector. A monitor whose info cannot be
// read is left out, and returning TRUE keeps the enumeration going.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(monitor, &info)) {
        reinterpret_cast<std::vector<ScreenRect>*>(areas)->push_back(ToScreenRect(info.rcWork));
    }
    return TRUE;
}

std::vector<ScreenRect> WorkAreas() {
    std::vector<ScreenRect> areas;
    ::EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

// The point 0,0 together with MONITOR_DEFAULTTOPRIMARY selects the primary monitor.
ScreenRect PrimaryWorkArea() {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return ToScreenRect(info.rcWork);
}

// The corners of the other programs' main windows that are open now.
std::vector<WindowCorner> SiblingCorners(const ProductProfile& profile) {
    std::vector<WindowCorner> corners;
    // Checks each known profile except this program's own. A sibling is found by its main window
    // class and counts only while that window is visible.
    for (const ProductProfile* sibling : {&kTevaloProfile, &kPellaraProfile}) {
        if (sibling == &profile) {
            continue;
        }
        HWND window = ::FindWindowW(sibling->mainWindowClass, nullptr);
        RECT rect = {};
        if (window != nullptr && ::IsWindowVisible(window) && ::GetWindowRect(window, &rect)) {
            corners.push_back({rect.left, rect.top});
        }
    }
    return corners;
}

}  // namespace

void PlaceMainWindow(HWND mainWindow, const SettingsStore& settings, const ProductProfile& profile) {
    RECT frame = {};
    ::GetWindowRect(mainWindow, &frame);
    std::optional<WindowCorner> stored;
    int left = 0;
    int top = 0;
    if (ReadMainWindowCorner(settings, left, top)) {
        stored = WindowCorner{left, top};
    }
    std::vector<ScreenRect> workAreas = WorkAreas();
    std::vector<WindowCorner> siblings = SiblingCorners(profile);
    // The size comes from the current frame rectangle, and the sibling step is scaled to the
    // window's DPI.
    WindowCorner corner = MainWindowPosition(stored, frame.right - frame.left, frame.bottom - frame.top, workAreas,
                                            PrimaryWorkArea(), siblings,
                                            ScaleForDpi(kSiblingStep, WindowDpi(mainWindow)));
    ::SetWindowPos(mainWindow, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RememberMainWindowPosition(HWND mainWindow, SettingsStore& settings) {
    RECT frame = {};
    if (!::IsWindowVisible(mainWindow) || ::IsIconic(mainWindow) || !::GetWindowRect(mainWindow, &frame)) {
        return;
    }
    WriteMainWindowCorner(settings, frame.left, frame.top);
}
