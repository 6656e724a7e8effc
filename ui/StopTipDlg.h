#pragma once
// The stop tip: after a repeat run that the user's hand on the mouse stopped, it explains why,
// and its box "Don't show this message again" turns the tip off for later runs.

#include "../app/SettingsStore.h"
#include "../win/Dialog.h"

class CStopTipDlg final : public Dialog {
public:
    explicit CStopTipDlg(SettingsStore& settings);

private:
    bool OnCommand(int id, int notifyCode, HWND control) override;

    SettingsStore& settings_;
};
