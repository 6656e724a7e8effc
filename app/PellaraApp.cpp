#include "PellaraApp.h"

#include <windows.h>

#include <commctrl.h>

#include "../ui/PellaraDlg.h"
#include "ProductProfile.h"

bool CPellaraApp::InitInstance() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (!RegisterMainDialogClass()) {
        return false;
    }
    CPellaraDlg dialog;
    dialog.DoModal(nullptr);
    return false;
}

// The main dialog's template names a class of its own, cloned from the system dialog class, so
// that a second instance can find the running one's window by it.
bool CPellaraApp::RegisterMainDialogClass() {
    WNDCLASSW dialogClass;
    if (!::GetClassInfoW(nullptr, L"#32770", &dialogClass)) {
        return false;
    }
    dialogClass.hInstance = ::GetModuleHandleW(nullptr);
    dialogClass.lpszClassName = ActiveProfile().mainWindowClass;
    ::RegisterClassW(&dialogClass);
    return true;
}
