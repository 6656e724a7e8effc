#include "ErrorDlg.h"

#include "resource.h"

CErrorDlg::CErrorDlg(std::wstring report) : Dialog(IDD_ERROR, kSystemDialogColours), report_(std::move(report)) {}

bool CErrorDlg::OnInitDialog() {
    ::SetDlgItemTextW(Handle(), IDC_ERROR_REPORT, report_.c_str());
    return false;
}

// No owner: the main dialog is hidden during a run.
void ShowCrashReport(const std::wstring& report) { CErrorDlg(report).DoModal(nullptr); }
