#pragma once
// Base of every dialog: the dialog procedure finds its object in DWLP_USER (stored at
// WM_INITDIALOG, cleared at WM_NCDESTROY) and hands each message to one decoded handler.

#include <windows.h>

class Dialog {
public:
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    INT_PTR DoModal(HWND owner);
    HWND Handle() const { return hwnd_; }

protected:
    explicit Dialog(int templateId) : templateId_(templateId) {}
    virtual ~Dialog() = default;

    void EndDialog(INT_PTR result) { ::EndDialog(hwnd_, result); }

    // True when the dialog gave the focus to a control itself.
    virtual bool OnInitDialog() { return false; }
    // Each returns whether it handled the message; unhandled ones get the default processing.
    virtual bool OnCommand(int id, int notifyCode, HWND control);
    virtual bool OnClose() { return false; }

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    int templateId_;
    HWND hwnd_ = nullptr;
};
