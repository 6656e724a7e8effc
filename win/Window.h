#pragma once
// Base of the program's plain (non-dialog) windows: the window procedure takes `this` at
// WM_NCCREATE, clears it at WM_NCDESTROY and hands each message to one decoded handler.

#include <windows.h>

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return hwnd_; }
    void Destroy();

protected:
    Window() = default;
    virtual ~Window();

    // Registers the class (no style, cursor, brush or icon) the first time it is used.
    bool Create(const wchar_t* className, DWORD style, DWORD exStyle, int x, int y, int width, int height,
                HWND parent);

    // Each returns whether it handled the message; unhandled ones go to DefWindowProcW.
    virtual bool OnCreate() { return true; }
    virtual bool OnCommand(int id, int notifyCode, HWND control) { (void)id; (void)notifyCode; (void)control; return false; }
    virtual bool OnTimer(UINT_PTR id) { (void)id; return false; }
    virtual bool OnHotKey(int id) { (void)id; return false; }
    virtual bool OnPaint() { return false; }
    // True when the handler painted the background itself.
    virtual bool OnEraseBackground(HDC dc) { (void)dc; return false; }
    virtual bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) { (void)id; (void)item; return false; }
    virtual void OnDestroy() {}
    // The window moved to a screen of another DPI and now stands in the rectangle the system
    // suggested for it; sizes, pens, fonts and images drawn for the old DPI are rebuilt here.
    virtual void OnDpiChanged(int dpi) { (void)dpi; }
    virtual bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        (void)message; (void)wParam; (void)lParam; (void)result;
        return false;
    }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};
