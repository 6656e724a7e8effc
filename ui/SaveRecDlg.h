#pragma once
// The save dialog: names and describes a new recording, or gives an existing record a new name
// and description. It closes with OK only for a name that may be written to the record directory.

#include <string>

#include "../app/ProductProfile.h"
#include "../win/Dialog.h"

class CSaveRecDlg final : public Dialog {
public:
    CSaveRecDlg(const std::wstring& recordDirectory, const ProductProfile& profile);

    // In: the proposed or current name and description; out, after OK: the texts as typed.
    std::wstring name;
    std::wstring description;
    bool RenameMode = false;  // an existing record is being edited
    std::wstring oldPath;     // that record's file, in RenameMode

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

    void OnOK();
    // Tells the user why the name cannot be taken, or asks before an overwrite.
    bool MayTakeName(const std::wstring& typedName);

    std::wstring recordDirectory_;
    const ProductProfile& profile_;
};
