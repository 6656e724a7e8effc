#pragma once
// The main dialog: the program's only top-level window. The program ends when it closes.

#include "../app/ProgramContext.h"
#include "../app/SettingsStore.h"
#include "../win/Dialog.h"
#include "../win/Handles.h"

class CPellaraDlg final : public Dialog {
public:
    CPellaraDlg(ProgramContext& context, SettingsStore& settings);

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnClose() override;

    ProgramContext& context_;
    SettingsStore& settings_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
};
