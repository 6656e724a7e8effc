#pragma once
// A small dialog that asks for one number: a caption, a line saying what the number is, and an
// edit. It closes with OK only when the edit holds a number within the range.

#include <string>

#include "../controls/NumberText.h"
#include "../win/Dialog.h"

class CNumberDlg final : public Dialog {
public:
    CNumberDlg(std::wstring caption, std::wstring prompt, std::wstring initialText, NumberRange range);

    // After OK: the number typed.
    double value = 0;

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK();

    std::wstring caption_;
    std::wstring prompt_;
    std::wstring initialText_;
    NumberRange range_;
};
