#pragma once
// The main dialog's share of the hotkeys and the command line, for the dialog to call.

#include <windows.h>

#include <string>

#include "CommandLine.h"
#include "Hotkeys.h"

// The Record and Repeat buttons; the command line posts the Repeat button's command.
constexpr int kRecordCommandId = 1000;
constexpr int kRepeatCommandId = 1002;

// Reads the hotkey, puts captionFormat ("Stop (%s)") with its text on the caption control when
// one is given, then registers it. The caption comes first, so it names the hotkey even when a
// conflict follows; a conflict is reported and the window goes on without the hotkey.
bool RegisterHotkeyWithCaption(HWND owner, const HotkeyDefinition& hotkey, const SettingsStore& settings,
                               HWND captionControl, const wchar_t* captionFormat);

// Puts captionFormat ("Press %s to Stop") with the hotkey's text on the caption control.
void ShowHotkeyCaption(const HotkeyDefinition& hotkey, const SettingsStore& settings, HWND captionControl,
                       const wchar_t* captionFormat);

// (Re)registers the two start hotkeys on the main dialog and, in Tevalo, names them on the
// Record and Repeat buttons. Two conflicts give two messages, one after the other.
void RegisterMainHotkeys(HWND mainDialog, const ProductProfile& profile, const SettingsStore& settings);
void UnregisterMainHotkeys(HWND mainDialog);
// Names the start hotkeys on the buttons without registering them, for a start that registers none.
void ShowMainHotkeyCaptions(HWND mainDialog, const ProductProfile& profile, const SettingsStore& settings);
// After a run, which rests them: registered again as they were, without a word about conflicts,
// which the start already reported.
void ReregisterMainHotkeysQuietly(HWND mainDialog, const ProductProfile& profile, const SettingsStore& settings);

class MainDialogCommandLineHost final : public CommandLineHost {
public:
    MainDialogCommandLineHost(HWND mainDialog, std::wstring programDirectory)
        : dialog_(mainDialog), programDirectory_(std::move(programDirectory)) {}

    void ShowMessage(const std::wstring& text) override;
    void MakeMainDialogInvisible() override;
    void UseProgramDirectoryAsCurrent() override;
    std::wstring LongPathName(const std::wstring& path) override;
    void PostRepeatCommand() override;

private:
    HWND dialog_;
    std::wstring programDirectory_;
};
