#pragma once
// The main dialog: the program's only top-level window. The program ends when it closes.

#include "../win/Dialog.h"
#include "../win/Handles.h"

class CPellaraDlg final : public Dialog {
public:
    CPellaraDlg();

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnClose() override;

    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
};
