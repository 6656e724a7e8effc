#pragma once
// Base of the custom controls: attaches an object to an existing control window through
// SetWindowSubclass and hands the control's messages to it. The parent window reflects the
// notifications it gets about a control (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR*) back
// to the control's object with ReflectToControl, so each control handles its own.

#include <windows.h>

class SubclassedControl {
public:
    SubclassedControl(const SubclassedControl&) = delete;
    SubclassedControl& operator=(const SubclassedControl&) = delete;

    HWND Handle() const { return hwnd_; }

protected:
    SubclassedControl() = default;
    // The window may outlive the object: the subclass goes with whichever ends first.
    virtual ~SubclassedControl();

    bool Subclass(HWND control);
    // What the control would have done without this object.
    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

    // Each returns whether it handled the message; `result` is then the message's result.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        (void)message; (void)wParam; (void)lParam; (void)result;
        return false;
    }
    // A notification the parent got about this control.
    virtual bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        (void)message; (void)wParam; (void)lParam; (void)result;
        return false;
    }

private:
    friend bool ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR object) noexcept;
    void Detach();

    HWND hwnd_ = nullptr;
};

// Called by a parent first thing for every message: when the message is a notification about a
// control that has an object, that object handles it. True when it did; `result` is then what the
// parent's window procedure returns for it.
bool ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
