/*
 * Wraps each kind of Windows handle in UniqueResource, a move-only owner whose traits give the
 * empty value, the test for validity and the call that closes it. The scope classes below pair a
 * GDI or painting call with the call that undoes it, so an early return cannot skip the undo.
 */
#pragma once
// Move-only owners of Windows handles: each closes what it holds exactly once.

#include <windows.h>

#include <utility>

// Traits need Handle, Invalid(), IsValid() and Close(). IsValid is separate from Invalid so that
// some traits can reject two empty values, as file handles reject both null and
// INVALID_HANDLE_VALUE.
template <typename Traits>
class UniqueResource {
public:
    using Handle = typename Traits::Handle;

    UniqueResource() = default;
    explicit UniqueResource(Handle handle) : handle_(handle) {}
    ~UniqueResource() { Reset(); }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    // The source is left empty, so only one owner ever closes the handle.
    UniqueResource(UniqueResource&& other) noexcept : handle_(other.Release()) {}
    // A self-move keeps the handle: Release empties handle_ first, so Reset has nothing to close
    // and then stores the same handle again.
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        Reset(other.Release());
        return *this;
    }

    Handle Get() const { return handle_; }
    // Uses the traits' test, so a UniqueFile that holds null tests false.
    explicit operator bool() const { return Traits::IsValid(handle_); }
    // The caller takes over closing the handle; this owner goes back to empty.
    Handle Release() { return std::exchange(handle_, Traits::Invalid()); }
    // The current handle is closed only if valid; Reset() with no argument simply empties the
    // owner.
    void Reset(Handle handle = Traits::Invalid()) {
        if (Traits::IsValid(handle_)) {
            Traits::Close(handle_);
        }
        handle_ = handle;
    }

private:
    Handle handle_ = Traits::Invalid();
};

// Kernel objects opened by CreateFileW, which reports failure as INVALID_HANDLE_VALUE.
struct FileHandleTraits {
    using Handle = HANDLE;
    // Null is rejected too, so an owner holding null is never closed.
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(Handle h) { ::CloseHandle(h); }
};
using UniqueFile = UniqueResource<FileHandleTraits>;

// Kernel objects whose creators report failure as null (mutexes, events, processes).
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { ::CloseHandle(h); }
};
using UniqueHandle = UniqueResource<KernelHandleTraits>;

struct HookTraits {
    using Handle = HHOOK;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { ::UnhookWindowsHookEx(h); }
};
using UniqueHook = UniqueResource<HookTraits>;

struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { ::DestroyIcon(h); }
};
using UniqueIcon = UniqueResource<IconTraits>;

// Pens, brushes, fonts and bitmaps.
template <typename GdiHandle>
struct GdiObjectTraits {
    using Handle = GdiHandle;
    // DeleteObject frees all four GDI types below.
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { ::DeleteObject(h); }
};
using UniqueBrush = UniqueResource<GdiObjectTraits<HBRUSH>>;
using UniquePen = UniqueResource<GdiObjectTraits<HPEN>>;
using UniqueFont = UniqueResource<GdiObjectTraits<HFONT>>;
using UniqueBitmap = UniqueResource<GdiObjectTraits<HBITMAP>>;

// Puts an object into a device context for the length of a scope.
class ScopedSelect {
public:
    // The destructor puts the previous object back, which leaves the DC as it was and lets the
    // selected object be deleted once the scope ends.
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ~ScopedSelect() { ::SelectObject(dc_, previous_); }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// BeginPaint and EndPaint around a WM_PAINT handler.
class PaintScope {
public:
    // EndPaint must follow BeginPaint even when the handler returns early; BeginPaint also
    // validates the update region.
    explicit PaintScope(HWND window) : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
    ~PaintScope() { ::EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Dc() const { return dc_; }
    const PAINTSTRUCT& Paint() const { return paint_; }

private:
    HWND window_;
    HDC dc_;
    PAINTSTRUCT paint_;
};

// GetDC and ReleaseDC around a scope.
class ScopedWindowDc {
public:
    // A null window gives the screen's DC, as FitMessageToScreen uses.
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
    // RestoreDC returns to this saved level and drops any state saved after it.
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
