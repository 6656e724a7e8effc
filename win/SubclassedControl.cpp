/*
 * Attaches a C++ object to a control through common-controls subclassing and lets a dialog hand
 * notifications back to that object. A registered message asks a control for its object.
 * ReflectToControl finds the control a WM_COMMAND, WM_NOTIFY, WM_DRAWITEM or colour message is
 * about, asks that control for its object, and calls OnReflected on it. One object subclasses at
 * most one control.
 */
#include "SubclassedControl.h"

#include <commctrl.h>

namespace {

// SetWindowSubclass with the same procedure and id only replaces the reference data, so a control
// holds at most one object.
constexpr UINT_PTR kSubclassId = 1;

// Asks a window for its control object; windows without one answer 0.
UINT ObjectQueryMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"Quorvane.SubclassedControl.Object");
    return message;
}

// The control a notification is about, or null when the message is none.
HWND NotifyingControl(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Menu items have no control window, so there is nothing to ask.
        return item.CtlType == ODT_MENU ? nullptr : item.hwndItem;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
        return reinterpret_cast<HWND>(lParam);
    default:
        (void)wParam;
        return nullptr;
    }
}

}  // namespace

SubclassedControl::~SubclassedControl() { Detach(); }

bool SubclassedControl::Subclass(HWND control) {
    // Detaching first releases any control held before.
    Detach();
    if (control == nullptr || !::SetWindowSubclass(control, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        return false;
    }
    hwnd_ = control;
    return true;
}

void SubclassedControl::Detach() {
    if (hwnd_) {
        ::RemoveWindowSubclass(hwnd_, SubclassProc, kSubclassId);
        hwnd_ = nullptr;
    }
}

LRESULT SubclassedControl::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefSubclassProc(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK SubclassedControl::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                 DWORD_PTR object) noexcept {
    auto* control = reinterpret_cast<SubclassedControl*>(object);
    if (message == ObjectQueryMessage()) {
        return reinterpret_cast<LRESULT>(control);
    }
    // Detaching here removes the subclass and clears hwnd_ before the window is gone; the default
    // processing still runs.
    if (message == WM_NCDESTROY) {
        control->Detach();
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    // Messages the object does not handle go on to the control's own procedure.
    if (control->OnMessage(message, wParam, lParam, result)) {
        return result;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

bool ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND target = NotifyingControl(message, wParam, lParam);
    if (target == nullptr) {
        return false;
    }
    // Unless the target answers with an object pointer, the reflection is declined and the dialog
    // handles the message.
    auto* control = reinterpret_cast<SubclassedControl*>(::SendMessageW(target, ObjectQueryMessage(), 0, 0));
    return control != nullptr && control->OnReflected(message, wParam, lParam, result);
}
