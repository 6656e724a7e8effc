/*
 * Runs every dialog's messages through one static procedure, which finds the C++ object in
 * DWLP_USER and passes each message to a virtual handler that has already decoded its parameters.
 * DoModal and Create pass the object as the creation parameter. DialogProc stores it at
 * WM_INITDIALOG and, at WM_NCDESTROY, clears it together with hwnd_ and the modeless registration,
 * so no handler runs for a window that is gone. Before any handler sees a notification, a
 * subclassed control gets the chance to answer it itself. The dialog colour comes from one brush
 * per dialog, created when it is first needed.
 */
#include "Dialog.h"

#include "DpiChange.h"
#include "ModelessDialogs.h"
#include "SubclassedControl.h"
#include "WindowPlacement.h"

// A window still open here is cut loose first: the derived object is gone, so no message of its
// destruction may reach a handler.
Dialog::~Dialog() {
    // Clearing DWLP_USER first makes DialogProc return FALSE for every message of this
    // destruction, because it no longer finds an object.
    if (modeless_ && hwnd_) {
        ::SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
        // With DWLP_USER cleared, the WM_NCDESTROY branch of DialogProc never runs, so the list
        // entry has to be removed here.
        RemoveModelessDialog(hwnd_);
        ::DestroyWindow(hwnd_);
    }
}

// Returns the value given to EndDialog, or -1 when the dialog could not be created; the object
// reaches DialogProc as the lParam of WM_INITDIALOG.
INT_PTR Dialog::DoModal(HWND owner) {
    return ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner, DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

// CreateDialogParamW returns only after WM_INITDIALOG has been handled, so hwnd_ is already set
// when AddModelessDialog reads it.
bool Dialog::Create(HWND owner) {
    if (!::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner, DialogProc,
                              reinterpret_cast<LPARAM>(this))) {
        return false;
    }
    modeless_ = true;
    AddModelessDialog(hwnd_);
    return true;
}

// Does nothing for a modal dialog, which ends through EndDialog; the window's own cleanup happens
// in DialogProc at WM_NCDESTROY.
void Dialog::Destroy() {
    if (modeless_ && hwnd_) {
        ::DestroyWindow(hwnd_);
    }
}

// OK and Cancel (Esc and the close box both arrive as IDCANCEL) end the dialog with their id; any
// other command gets the default processing.
bool Dialog::OnCommand(int id, int, HWND) {
    if (id == IDOK || id == IDCANCEL) {
        EndDialog(id);
        return true;
    }
    return false;
}

// Messages sent before WM_INITDIALOG, such as WM_SETFONT, find DWLP_USER still zero and get the
// default processing.
INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<Dialog*>(lParam);
        dialog->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    }
    auto* dialog = reinterpret_cast<Dialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    if (dialog == nullptr) {
        return FALSE;
    }
    INT_PTR result = dialog->HandleMessage(message, wParam, lParam);
    // WM_NCDESTROY is the window's last message; after it the object holds no window, so its
    // destructor has nothing to cut loose.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        if (dialog->modeless_) {
            RemoveModelessDialog(hwnd);
            dialog->modeless_ = false;
        }
        dialog->hwnd_ = nullptr;
    }
    return result;
}

// On the owner while the user sees it; on the work area of its screen while it is hidden or
// minimised (a run hides the main window). Never beyond the work area. A dialog that has a place
// of its own moves there in its OnInitDialog.
void Dialog::CentreOnOwner() {
    HWND owner = ::GetWindow(hwnd_, GW_OWNER);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(owner ? owner : hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT area = monitor.rcWork;
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &area);
    }
    RECT frame = {};
    ::GetWindowRect(hwnd_, &frame);
    const RECT& work = monitor.rcWork;
    WindowCorner corner = CentredPosition({area.left, area.top, area.right, area.bottom}, frame.right - frame.left,
                                         frame.bottom - frame.top, {work.left, work.top, work.right, work.bottom});
    ::SetWindowPos(hwnd_, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// For messages whose answer is not the procedure's return value, the dialog manager reads
// DWLP_MSGRESULT once the procedure returns TRUE.
INT_PTR Dialog::MessageResult(LRESULT result) {
    ::SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, result);
    return TRUE;
}

// FALSE lets the default processing pick the system colours. Otherwise the brush is made on the
// first request and lives as long as the dialog.
INT_PTR Dialog::CtlColor(HDC dc, UINT message) {
    if (background_ == kSystemDialogColours) {
        return FALSE;
    }
    if (!backgroundBrush_) {
        backgroundBrush_.Reset(::CreateSolidBrush(background_));
    }
    // Controls draw their text transparently so no box of another colour shows; the dialog itself
    // only needs the brush.
    if (message != WM_CTLCOLORDLG) {
        ::SetBkMode(dc, TRANSPARENT);
    }
    return reinterpret_cast<INT_PTR>(backgroundBrush_.Get());
}

INT_PTR Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT reflected = 0;
    // Reflection comes before the switch, so a subclassed control that answers its own
    // notification hides it from the dialog's handlers.
    if (ReflectToControl(message, wParam, lParam, reflected)) {
        // A colour request's brush is the dialog procedure's own return value.
        bool colourRequest = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
        return colourRequest ? static_cast<INT_PTR>(reflected) : MessageResult(reflected);
    }
    switch (message) {
    case WM_INITDIALOG:
        CentreOnOwner();
        // The dialog manager expects FALSE when the handler set the focus itself, and TRUE when it
        // should focus the first control.
        return OnInitDialog() ? FALSE : TRUE;
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CLOSE:
        return OnClose();
    case WM_TIMER:
        return OnTimer(wParam);
    case WM_HOTKEY:
        return OnHotKey(static_cast<int>(wParam));
    case WM_PAINT:
        return OnPaint();
    case WM_ERASEBKGND:
        return OnEraseBackground(reinterpret_cast<HDC>(wParam)) ? MessageResult(TRUE) : FALSE;
    case WM_SYSCOMMAND:
        return OnSysCommand(wParam);
    case WM_DRAWITEM:
        return OnDrawItem(static_cast<int>(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM:
        return OnMeasureItem(static_cast<int>(wParam), *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_NOTIFY: {
        LRESULT result = 0;
        // The handler's result is stored only when it handled the message; otherwise FALSE gives
        // the default processing.
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result) ? MessageResult(result) : FALSE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return CtlColor(reinterpret_cast<HDC>(wParam), message);
    case WM_DPICHANGED:
        MoveToSuggestedRect(hwnd_, lParam);
        OnDpiChanged(LOWORD(wParam));
        return FALSE;  // the default processing scales the template's controls and fonts
    // At WM_DESTROY the child controls still exist. DWLP_USER is cleared only later, at
    // WM_NCDESTROY.
    case WM_DESTROY:
        OnDestroy();
        return FALSE;
    default: {
        INT_PTR result = FALSE;
        return OnOtherMessage(message, wParam, lParam, result) ? result : FALSE;
    }
    }
}
