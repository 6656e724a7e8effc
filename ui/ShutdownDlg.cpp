#include "ShutdownDlg.h"

#include "../engine/TextFormat.h"
#include "resource.h"

namespace {

constexpr UINT_PTR kCountdownTimer = 100;
constexpr int kCountdownSeconds = 60;

}  // namespace

CShutdownDlg::CShutdownDlg(std::function<bool()> shutdownComputer)
    : Dialog(IDD_SHUTDOWN), shutdownComputer_(std::move(shutdownComputer)) {}

bool CShutdownDlg::OnInitDialog() {
    secondsLeft_ = kCountdownSeconds;
    ::SetTimer(Handle(), kCountdownTimer, 1000, nullptr);
    ShowSecondsLeft();
    // Cancel holds the focus, so that Enter or Space never shuts the computer down by accident.
    ::SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDCANCEL)), TRUE);
    return true;
}

bool CShutdownDlg::OnTimer(UINT_PTR id) {
    if (id != kCountdownTimer) {
        return false;
    }
    if (--secondsLeft_ > 0) {
        ShowSecondsLeft();
    } else {
        ShutDownNow();
    }
    return true;
}

// Only Cancel (and Esc, and the close box) ends the countdown; Enter has no button to press.
bool CShutdownDlg::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
    case IDC_SHUTDOWN_NOW:
        ShutDownNow();
        return true;
    case IDOK:
        return true;
    default:
        return Dialog::OnCommand(id, notifyCode, control);
    }
}

void CShutdownDlg::ShowSecondsLeft() {
    ::SetDlgItemTextW(Handle(), IDC_SHUTDOWN_COUNTDOWN, FormatText(L"%d seconds", {secondsLeft_}).c_str());
}

// The dialog stays, showing this, whether or not Windows takes the request: only Cancel, or the
// shutdown itself, closes it.
void CShutdownDlg::ShutDownNow() {
    ::KillTimer(Handle(), kCountdownTimer);
    ::SetDlgItemTextW(Handle(), IDC_SHUTDOWN_COUNTDOWN, L"Shutting down...");
    shutdownComputer_();
}
