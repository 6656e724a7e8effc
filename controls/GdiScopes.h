#pragma once
// Device-context owners the controls share, and the DPI their sizes scale with.

#include <windows.h>

// GetDC and ReleaseDC around a scope.
class ScopedWindowDc {
public:
    explicit ScopedWindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~ScopedWindowDc() { ::ReleaseDC(window_, dc_); }
    ScopedWindowDc(const ScopedWindowDc&) = delete;
    ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// SaveDC and RestoreDC around a scope: whatever the drawing selects or sets is undone.
class ScopedSavedDc {
public:
    explicit ScopedSavedDc(HDC dc) : dc_(dc), saved_(::SaveDC(dc)) {}
    ~ScopedSavedDc() { ::RestoreDC(dc_, saved_); }
    ScopedSavedDc(const ScopedSavedDc&) = delete;
    ScopedSavedDc& operator=(const ScopedSavedDc&) = delete;

private:
    HDC dc_;
    int saved_;
};

// A memory DC compatible with another, deleted at scope end.
class ScopedMemoryDc {
public:
    explicit ScopedMemoryDc(HDC compatibleWith) : dc_(::CreateCompatibleDC(compatibleWith)) {}
    ~ScopedMemoryDc() { ::DeleteDC(dc_); }
    ScopedMemoryDc(const ScopedMemoryDc&) = delete;
    ScopedMemoryDc& operator=(const ScopedMemoryDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// The DPI of the screen the window's pixels are drawn for.
inline int WindowDpi(HWND window) {
    ScopedWindowDc dc(window);
    return ::GetDeviceCaps(dc.Get(), LOGPIXELSY);
}
