#include "WindowDpi.h"

#include "../win/Handles.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up once: user32 has it from Windows 10 1607 on.
GetDpiForWindowFunction GetDpiForWindowOfSystem() {
    static const auto function = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return function;
}

using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

GetSystemMetricsForDpiFunction GetSystemMetricsForDpiOfSystem() {
    static const auto function = reinterpret_cast<GetSystemMetricsForDpiFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return function;
}

}  // namespace

int WindowDpi(HWND window) {
    if (GetDpiForWindowFunction windowDpi = GetDpiForWindowOfSystem()) {
        if (UINT dpi = windowDpi(window)) {
            return static_cast<int>(dpi);
        }
    }
    ScopedWindowDc dc(window);
    return ::GetDeviceCaps(dc.Get(), LOGPIXELSY);
}

int SystemMetricForDpi(int index, int dpi) {
    if (GetSystemMetricsForDpiFunction metricForDpi = GetSystemMetricsForDpiOfSystem()) {
        return metricForDpi(index, static_cast<UINT>(dpi));
    }
    return ::GetSystemMetrics(index);
}
