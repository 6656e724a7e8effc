#pragma once
// Base of every dialog: the dialog procedure finds its object in DWLP_USER (stored at
// WM_INITDIALOG, cleared at WM_NCDESTROY) and hands each message to one decoded handler.
// Dialogs paint their background in one colour and draw static texts, check boxes and radio
// buttons transparently over it.

#include <windows.h>

#include "Handles.h"

constexpr COLORREF kDialogBackground = RGB(246, 246, 246);
// A dialog given this instead keeps the system's own dialog and control colours.
constexpr COLORREF kSystemDialogColours = CLR_INVALID;

class Dialog {
public:
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    INT_PTR DoModal(HWND owner);
    // Modeless: the program's message loops give it its keyboard messages until it is destroyed.
    bool Create(HWND owner);
    void Destroy();
    HWND Handle() const { return hwnd_; }
    HWND Item(int id) const { return ::GetDlgItem(hwnd_, id); }

protected:
    explicit Dialog(int templateId, COLORREF background = kDialogBackground)
        : templateId_(templateId), background_(background) {}
    virtual ~Dialog();

    void EndDialog(INT_PTR result) { ::EndDialog(hwnd_, result); }

    // True when the dialog gave the focus to a control itself.
    virtual bool OnInitDialog() { return false; }
    // Each returns whether it handled the message; unhandled ones get the default processing.
    virtual bool OnCommand(int id, int notifyCode, HWND control);
    virtual bool OnClose() { return false; }
    virtual bool OnTimer(UINT_PTR id) { (void)id; return false; }
    virtual bool OnHotKey(int id) { (void)id; return false; }
    virtual bool OnPaint() { return false; }
    // True when the handler painted the background itself.
    virtual bool OnEraseBackground(HDC dc) { (void)dc; return false; }
    virtual bool OnNotify(const NMHDR& header, LRESULT& result) { (void)header; (void)result; return false; }
    virtual bool OnSysCommand(WPARAM command) { (void)command; return false; }
    virtual bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) { (void)id; (void)item; return false; }
    virtual bool OnMeasureItem(int id, MEASUREITEMSTRUCT& item) { (void)id; (void)item; return false; }
    virtual void OnDestroy() {}
    // The dialog moved to a screen of another DPI and now stands in the rectangle the system
    // suggested for it; sizes, pens, fonts and images drawn for the old DPI are rebuilt here.
    virtual void OnDpiChanged(int dpi) { (void)dpi; }
    // Any other message; `result` is what the dialog procedure returns for it.
    virtual bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
        (void)message; (void)wParam; (void)lParam; (void)result;
        return false;
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR CtlColor(HDC dc, UINT message);
    void CentreOnOwner();
    INT_PTR MessageResult(LRESULT result);

    int templateId_;
    COLORREF background_;
    UniqueBrush backgroundBrush_;
    HWND hwnd_ = nullptr;
    bool modeless_ = false;
};
