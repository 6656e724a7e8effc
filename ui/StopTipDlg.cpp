#include "StopTipDlg.h"

#include "resource.h"

CStopTipDlg::CStopTipDlg(SettingsStore& settings) : Dialog(IDD_STOP_TIP), settings_(settings) {}

// Every click writes the box's state at once, so the setting follows the box however the tip closes.
bool CStopTipDlg::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDC_NO_STOP_TIP && notifyCode == BN_CLICKED) {
        bool dontShowAgain = ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        WriteUserControlTip(settings_, !dontShowAgain);
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}
