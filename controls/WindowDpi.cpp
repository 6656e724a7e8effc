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
