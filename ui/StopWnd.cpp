#include "StopWnd.h"

#include <algorithm>

#include "../app/MainDialogShell.h"
#include "../controls/DpiScale.h"
#include "../controls/WindowDpi.h"
#include "../win/DpiChange.h"
#include "CornerPanel.h"
#include "resource.h"

namespace {

constexpr wchar_t kStopWindowClass[] = L"QuorvaneStopWindow";
// Sizes at 96 DPI.
constexpr int kWidth = 120;
constexpr int kHeight = 50;
// The white frame left around the button.
constexpr int kButtonMarginX = 4;
constexpr int kButtonMarginY = 3;
// Room between the caption and the button's border, so that a long hotkey name is never cut.
constexpr int kCaptionPadding = 4;
// The button's caption is drawn as the dialogs draw theirs.
constexpr wchar_t kButtonFontFace[] = L"MS Shell Dlg";
constexpr int kButtonFontPoints = 8;

int CaptionWidth(HWND button, HFONT font) {
    std::wstring caption(static_cast<std::size_t>(::GetWindowTextLengthW(button)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(::GetWindowTextW(button, caption.data(), static_cast<int>(caption.size()))));
    ScopedWindowDc dc(button);
    ScopedSelect selected(dc.Get(), font);
    SIZE size = {};
    ::GetTextExtentPoint32W(dc.Get(), caption.c_str(), static_cast<int>(caption.size()), &size);
    return size.cx;
}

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
    LayOut(WindowDpi(Handle()));
    ::SetTimer(Handle(), kDodgeTimerId, kDodgeTimerPeriodMs, nullptr);
    return true;
}

// Placed and sized by LayOut once its caption is known.
void CStopWnd::CreateStopButton() {
    stopButton_ = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, Handle(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STOP_BUTTON)),
                                    ::GetModuleHandleW(nullptr), nullptr);
    stopButtonLook_.Attach(stopButton_);
}

// The panel's size, margins, font and pens at the DPI of its screen; the panel grows wider than
// its usual size when the caption would not fit, keeping its right edge where it is.
void CStopWnd::LayOut(int dpi) {
    buttonFont_ = CreatePointFont(kButtonFontFace, kButtonFontPoints, dpi);
    ::SendMessageW(stopButton_, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.Get()), FALSE);
    stopButtonLook_.SetDpi(dpi);
    int marginX = ScaleForDpi(kButtonMarginX, dpi);
    int marginY = ScaleForDpi(kButtonMarginY, dpi);
    int captionRoom = CaptionWidth(stopButton_, buttonFont_.Get()) + 2 * ScaleForDpi(kCaptionPadding, dpi);
    int width = std::max(ScaleForDpi(kWidth, dpi), captionRoom + 2 * marginX);
    int height = ScaleForDpi(kHeight, dpi);
    RECT frame = {};
    ::GetWindowRect(Handle(), &frame);
    ::SetWindowPos(Handle(), nullptr, frame.right - width, frame.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ::MoveWindow(stopButton_, marginX, marginY, width - 2 * marginX, height - 2 * marginY, TRUE);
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

void CStopWnd::OnDpiChanged(int dpi) { LayOut(dpi); }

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
