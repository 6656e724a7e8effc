#include "PellaraDlg.h"

#include "resource.h"

CPellaraDlg::CPellaraDlg() : Dialog(IDD_MAIN_DIALOG) {}

bool CPellaraDlg::OnInitDialog() {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    auto loadIcon = [instance](int metricX, int metricY) {
        return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                               ::GetSystemMetrics(metricX), ::GetSystemMetrics(metricY), 0));
    };
    bigIcon_.Reset(loadIcon(SM_CXICON, SM_CYICON));
    smallIcon_.Reset(loadIcon(SM_CXSMICON, SM_CYSMICON));
    ::SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
    ::SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.Get()));
    return false;
}

bool CPellaraDlg::OnCommand(int id, int notifyCode, HWND control) {
    // Enter and Esc must not close the main window.
    if (id == IDOK || id == IDCANCEL) {
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

bool CPellaraDlg::OnClose() {
    EndDialog(IDCANCEL);
    return true;
}
