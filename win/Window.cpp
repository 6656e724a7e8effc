/*
 * Ties each Window object to its window handle and turns raw messages into calls on virtual
 * handlers. Create registers the class on first use and passes `this` to CreateWindowExW;
 * WindowProc stores that pointer in GWLP_USERDATA at WM_NCCREATE, reads it back for every later
 * message and clears it at WM_NCDESTROY. HandleMessage first lets a subclassed control claim a
 * reflected notification, then decodes the message for one handler, and sends anything unhandled
 * to DefWindowProcW.
 */
#include "Window.h"

#include "DpiChange.h"
#include "SubclassedControl.h"

// A window still open here is cut loose first: the derived object is gone, so no message of its
// destruction may reach a handler.
Window::~Window() {
    if (hwnd_) {
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd_);
    }
}

void Window::Destroy() {
    // hwnd_ is cleared at WM_NCDESTROY, so a second call, or a call after the window is gone, does
    // nothing.
    if (hwnd_) {
        ::DestroyWindow(hwnd_);
    }
}

bool Window::Create(const wchar_t* className, DWORD style, DWORD exStyle, int x, int y, int width, int height,
                    HWND parent) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    if (!::GetClassInfoW(instance, className, &windowClass)) {
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = className;
        if (!::RegisterClassW(&windowClass)) {
            return false;
        }
    }
    // `this` arrives as lpCreateParams at WM_NCCREATE. When OnCreate fails, WM_CREATE returns -1,
    // CreateWindowExW returns null and Create returns false.
    return ::CreateWindowExW(exStyle, className, L"", style, x, y, width, height, parent, nullptr, instance, this) !=
           nullptr;
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        window->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE, or after the link is cleared, have no object and get
    // default handling.
    if (window == nullptr) {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    LRESULT result = window->HandleMessage(message, wParam, lParam);
    // Unlinking after the handler runs means no message after WM_NCDESTROY reaches the object, and
    // hwnd_ no longer names a dead window.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window->hwnd_ = nullptr;
    }
    return result;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    LRESULT result = 0;
    // Reflection runs before the switch, so a control's own object answers its WM_COMMAND or
    // WM_DRAWITEM before the parent's handler sees it.
    if (ReflectToControl(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_COMMAND:
        handled = OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        break;
    case WM_TIMER:
        handled = OnTimer(wParam);
        break;
    case WM_HOTKEY:
        handled = OnHotKey(static_cast<int>(wParam));
        break;
    case WM_PAINT:
        handled = OnPaint();
        break;
    case WM_ERASEBKGND:
        handled = OnEraseBackground(reinterpret_cast<HDC>(wParam));
        // Nonzero tells the system the background is erased; it is returned only when the handler
        // painted it.
        result = TRUE;
        break;
    case WM_DRAWITEM:
        handled = OnDrawItem(static_cast<int>(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = handled;
        break;
    case WM_DPICHANGED:
        // The move comes first so that OnDpiChanged measures the window in its new rectangle.
        MoveToSuggestedRect(hwnd_, lParam);
        OnDpiChanged(LOWORD(wParam));
        handled = true;
        break;
    case WM_DESTROY:
        // `handled` stays false, so DefWindowProcW still gets WM_DESTROY.
        OnDestroy();
        break;
    default:
        handled = OnOtherMessage(message, wParam, lParam, result);
        break;
    }
    return handled ? result : ::DefWindowProcW(hwnd_, message, wParam, lParam);
}
