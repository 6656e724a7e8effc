#include "StopWnd.h"

#include "../app/MainDialogShell.h"
#include "CornerPanel.h"
#include "resource.h"

namespace {

constexpr wchar_t kStopWindowClass[] = L"QuorvaneStopWindow";
constexpr int kWidth = 120;
constexpr int kHeight = 50;
// The white frame left around the button.
constexpr int kButtonMarginX = 4;
constexpr int kButtonMarginY = 3;

}  // namespace

CStopWnd::CStopWnd(ProgramFlags& flags, const SettingsStore& settings, const ProductProfile& profile,
                   HWND mainWindow)
    : flags_(flags), settings_(settings), profile_(profile), stopButtonLook_(mainWindow) {}

bool CStopWnd::Open() {
    if (!Create(kStopWindowClass, WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0, 0, kWidth, kHeight, nullptr)) {
        return false;
    }
    MoveToBottomRight(Handle());
    ::ShowWindow(Handle(), SW_SHOWNA);
    return true;
}

void CStopWnd::Close() { Destroy(); }

// A hotkey conflict is reported here, and the Stop button still works without the hotkey.
bool CStopWnd::OnCreate() {
    CreateStopButton();
    RegisterHotkeyWithCaption(Handle(), *profile_.stopRecordHotkey, settings_, stopButton_, L"Stop (%s)");
    ::SetTimer(Handle(), kDodgeTimerId, kDodgeTimerPeriodMs, nullptr);
    return true;
}

void CStopWnd::CreateStopButton() {
    RECT area = {};
    ::GetClientRect(Handle(), &area);
    ::InflateRect(&area, -kButtonMarginX, -kButtonMarginY);
    stopButton_ = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, area.left, area.top,
                                    area.right - area.left, area.bottom - area.top, Handle(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STOP_BUTTON)),
                                    ::GetModuleHandleW(nullptr), nullptr);
    stopButtonLook_.Attach(stopButton_);
}

bool CStopWnd::OnCommand(int id, int notifyCode, HWND) {
    if (id != IDC_STOP_BUTTON || notifyCode != BN_CLICKED) {
        return false;
    }
    Stop(RecordingEnd::StopButton);
    return true;
}

bool CStopWnd::OnHotKey(int id) {
    if (id == ID_HOTKEY_STOP) {
        Stop(RecordingEnd::StopHotkey);
    }
    return true;
}

bool CStopWnd::OnTimer(UINT_PTR id) {
    if (id != kDodgeTimerId) {
        return false;
    }
    DodgeCursor(Handle(), dodge_);
    return true;
}

bool CStopWnd::OnEraseBackground(HDC dc) {
    PaintPanelFace(Handle(), dc);
    return true;
}

// Whatever ends the recording, the hotkey goes with the window.
void CStopWnd::OnDestroy() { ::UnregisterHotKey(Handle(), ID_HOTKEY_STOP); }

// The recording's loop ends on StopRequest; the window closes itself in case nobody else does.
// The recording leaves out what ended it, so it is told how.
void CStopWnd::Stop(RecordingEnd end) {
    ::UnregisterHotKey(Handle(), ID_HOTKEY_STOP);
    flags_.StopRequest = true;
    flags_.RecordingEndedBy = end;
    ::PostMessageW(Handle(), WM_CLOSE, 0, 0);
}
