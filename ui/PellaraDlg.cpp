#include "PellaraDlg.h"

#include "../app/MainDialogShell.h"
#include "../app/ProductProfile.h"
#include "resource.h"

CPellaraDlg::CPellaraDlg(ProgramContext& context, SettingsStore& settings)
    : Dialog(IDD_MAIN_DIALOG), context_(context), settings_(settings) {}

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
    RegisterMainHotkeys(Handle(), ActiveProfile(), settings_);
    return false;
}

bool CPellaraDlg::OnCommand(int id, int notifyCode, HWND control) {
    // Enter and Esc must not close the main window.
    if (id == IDOK || id == IDCANCEL) {
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

// A recording or a repeat run may still be on the stack: it sees StopRequest at its next check,
// and the modal run ends once it has returned.
bool CPellaraDlg::OnClose() {
    if (ActiveProfile().closeSetsStopRequest) {
        context_.flags.StopRequest = true;
    }
    UnregisterMainHotkeys(Handle());
    EndDialog(IDCANCEL);
    return true;
}
