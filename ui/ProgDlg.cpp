#include "ProgDlg.h"

#include <commctrl.h>

#include "../app/MainDialogShell.h"
#include "CornerPanel.h"
#include "resource.h"

CProgDlg::CProgDlg(ProgramFlags& flags, const SettingsStore& settings, const ProductProfile& profile)
    : Dialog(IDD_PROGRESS, kPanelFace), flags_(flags), settings_(settings), profile_(profile) {
    flags_.StoppedByUser = false;
    flags_.PauseRequest = false;
}

bool CProgDlg::Open(HWND owner, ProgressWindowShow show, bool registerHotkeys) {
    registerHotkeys_ = registerHotkeys;
    if (!Create(owner)) {
        return false;
    }
    MoveToBottomRight(Handle());
    switch (show) {
    case ProgressWindowShow::Hidden:
        break;
    case ProgressWindowShow::NoActivate:
        ::ShowWindow(Handle(), SW_SHOWNA);
        break;
    case ProgressWindowShow::Activate:
        ::ShowWindow(Handle(), SW_SHOW);
        break;
    }
    return true;
}

void CProgDlg::Close() { Destroy(); }

void CProgDlg::SetRange(std::uint32_t total) {
    ::SendMessageW(Item(IDC_PROGRESS_BAR), PBM_SETRANGE32, 0, static_cast<LPARAM>(total));
}

void CProgDlg::SetPosition(std::uint32_t position) {
    ::SendMessageW(Item(IDC_PROGRESS_BAR), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void CProgDlg::SetStatusText(const std::wstring& text) { ::SetWindowTextW(Item(IDC_PROGRESS_STATUS), text.c_str()); }

std::wstring CProgDlg::StatusText() const {
    HWND status = Item(IDC_PROGRESS_STATUS);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(status)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(status, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Conflicts are reported here; the run goes on without the hotkey. A template that names a fixed
// stop hotkey itself has no hint control to write.
bool CProgDlg::OnInitDialog() {
    if (!registerHotkeys_) {
        ShowHotkeyCaption(*profile_.stopRepeatHotkey, settings_, Item(IDC_STOP_HINT), L"Press %s to Stop");
    } else {
        RegisterHotkeyWithCaption(Handle(), *profile_.stopRepeatHotkey, settings_, Item(IDC_STOP_HINT),
                                  L"Press %s to Stop");
    }
    if (registerHotkeys_ && profile_.pauseRepeatHotkey != nullptr) {
        RegisterHotkeyWithCaption(Handle(), *profile_.pauseRepeatHotkey, settings_, nullptr, nullptr);
    }
    ::SetTimer(Handle(), kDodgeTimerId, kDodgeTimerPeriodMs, nullptr);
    // No default focus: it would activate the panel, which must leave the keyboard to the
    // windows the run plays into.
    return true;
}

// The run owns the panel's life: Enter, Esc and a close request must not end or hide it.
bool CProgDlg::OnCommand(int id, int, HWND) { return id == IDOK || id == IDCANCEL; }

bool CProgDlg::OnHotKey(int id) {
    if (id == ID_HOTKEY_STOP) {
        flags_.StoppedByUser = true;
        flags_.StopRequest = true;
    } else if (id == ID_HOTKEY_PAUSE) {
        flags_.PauseRequest = !flags_.PauseRequest;
    }
    return true;
}

bool CProgDlg::OnTimer(UINT_PTR id) {
    if (id != kDodgeTimerId) {
        return false;
    }
    DodgeCursor(Handle(), dodge_);
    return true;
}

bool CProgDlg::OnEraseBackground(HDC dc) {
    PaintPanelFace(Handle(), dc);
    return true;
}

bool CProgDlg::OnSysCommand(WPARAM) { return profile_.progressWindowIgnoresSystemCommands; }

void CProgDlg::OnDestroy() {
    ::UnregisterHotKey(Handle(), ID_HOTKEY_STOP);
    ::UnregisterHotKey(Handle(), ID_HOTKEY_PAUSE);
}
