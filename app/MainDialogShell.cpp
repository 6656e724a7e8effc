/*
 * Connects the main dialog to the hotkey settings. Each start hotkey's current setting is read
 * from the settings store and turned into text with the layout's key names for the button
 * captions. It is then registered on the dialog with RegisterHotKey. Captions appear only when the
 * profile asks for them: the format functions return null otherwise, and ShowHotkeyCaption then
 * does nothing. The command-line host carries out the command line's requests on the dialog
 * window.
 */
#include "MainDialogShell.h"

#include "../engine/TextFormat.h"
#include "AppMessageBox.h"
#include "KeyNames.h"
#include "ProductProfile.h"

// The program's modifier constants must equal the Windows MOD_ values, because the result of
// ToHotkeyModifiers goes straight to RegisterHotKey.
static_assert(kModAlt == MOD_ALT && kModControl == MOD_CONTROL && kModShift == MOD_SHIFT);

namespace {

const wchar_t* RecordCaptionFormat(const ProductProfile& profile) {
    // A null format leaves the button's text as the dialog template set it.
    return profile.hotkeysOnStartButtons ? L"Record (%s)" : nullptr;
}

const wchar_t* RepeatCaptionFormat(const ProductProfile& profile) {
    return profile.hotkeysOnStartButtons ? L"Repeat (%s)" : nullptr;
}

}  // namespace

void ShowHotkeyCaption(const HotkeyDefinition& hotkey, const SettingsStore& settings, HWND captionControl,
                       const wchar_t* captionFormat) {
    // A null control, for example when GetDlgItem finds no such item, also skips the caption.
    if (captionControl != nullptr && captionFormat != nullptr) {
        std::wstring text = HotkeyText(hotkey, CurrentHotkey(settings, hotkey), LayoutKeyNames());
        ::SetWindowTextW(captionControl, FormatText(captionFormat, {text}).c_str());
    }
}

bool RegisterHotkeyWithCaption(HWND owner, const HotkeyDefinition& hotkey, const SettingsStore& settings,
                               HWND captionControl, const wchar_t* captionFormat) {
    ShowHotkeyCaption(hotkey, settings, captionControl, captionFormat);
    HotkeySetting setting = CurrentHotkey(settings, hotkey);
    // This text names the hotkey in the conflict message.
    std::wstring text = HotkeyText(hotkey, setting, LayoutKeyNames());
    if (::RegisterHotKey(owner, hotkey.id, ToHotkeyModifiers(setting.flags), setting.key)) {
        return true;
    }
    // The message box is modal, so a second conflict's message waits until this one is closed.
    AppMessageBox(HotkeyConflictText(text), MB_OK | MB_ICONWARNING);
    return false;
}

void RegisterMainHotkeys(HWND mainDialog, const ProductProfile& profile, const SettingsStore& settings) {
    // Unregisters the two fixed ids first and then registers afresh from the current settings.
    UnregisterMainHotkeys(mainDialog);
    // The result is not used: a conflict only produces its message, and the dialog carries on.
    RegisterHotkeyWithCaption(mainDialog, *profile.startRecordHotkey, settings,
                              ::GetDlgItem(mainDialog, kRecordCommandId), RecordCaptionFormat(profile));
    RegisterHotkeyWithCaption(mainDialog, *profile.startRepeatHotkey, settings,
                              ::GetDlgItem(mainDialog, kRepeatCommandId), RepeatCaptionFormat(profile));
}

void ShowMainHotkeyCaptions(HWND mainDialog, const ProductProfile& profile, const SettingsStore& settings) {
    ShowHotkeyCaption(*profile.startRecordHotkey, settings, ::GetDlgItem(mainDialog, kRecordCommandId),
                      RecordCaptionFormat(profile));
    ShowHotkeyCaption(*profile.startRepeatHotkey, settings, ::GetDlgItem(mainDialog, kRepeatCommandId),
                      RepeatCaptionFormat(profile));
}

void UnregisterMainHotkeys(HWND mainDialog) {
    ::UnregisterHotKey(mainDialog, ID_HOTKEY_RECORD);
    ::UnregisterHotKey(mainDialog, ID_HOTKEY_PLAY);
}

void ReregisterMainHotkeysQuietly(HWND mainDialog, const ProductProfile& profile, const SettingsStore& settings) {
    // The result of each registration is dropped, so a hotkey that conflicts now simply stays
    // unregistered.
    for (const HotkeyDefinition* hotkey : {profile.startRecordHotkey, profile.startRepeatHotkey}) {
        HotkeySetting setting = CurrentHotkey(settings, *hotkey);
        ::RegisterHotKey(mainDialog, hotkey->id, ToHotkeyModifiers(setting.flags), setting.key);
    }
}

void MainDialogCommandLineHost::ShowMessage(const std::wstring& text) { AppMessageBox(text, MB_OK); }

// After the style change, the window is shrunk to zero size at the screen origin without
// repainting.
void MainDialogCommandLineHost::MakeMainDialogInvisible() {
    ::SetWindowLongW(dialog_, GWL_EXSTYLE, WS_EX_TOOLWINDOW);  // replaces every other style: no taskbar button
    ::MoveWindow(dialog_, 0, 0, 0, 0, FALSE);
}

void MainDialogCommandLineHost::UseProgramDirectoryAsCurrent() {
    ::SetCurrentDirectoryW(programDirectory_.c_str());
}

std::wstring MainDialogCommandLineHost::LongPathName(const std::wstring& path) {
    wchar_t longPath[520];
    // A return of 0 is failure; a value at or above the buffer size is the size needed, not
    // characters written. Both cases give an empty string.
    DWORD length = ::GetLongPathNameW(path.c_str(), longPath, static_cast<DWORD>(std::size(longPath)));
    return length == 0 || length >= std::size(longPath) ? std::wstring() : std::wstring(longPath, length);
}

// Posted, not sent: the Repeat command runs from the dialog's message queue after the current
// handling returns, as a Repeat button click would, with no control handle.
void MainDialogCommandLineHost::PostRepeatCommand() {
    ::PostMessageW(dialog_, WM_COMMAND, kRepeatCommandId, 0);
}
