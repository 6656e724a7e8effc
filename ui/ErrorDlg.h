#pragma once
// The crash report: the text of a fault during a repeat run, in a read-only edit the user can
// copy it from.

#include <string>

#include "../win/Dialog.h"

class CErrorDlg final : public Dialog {
public:
    explicit CErrorDlg(std::wstring report);

private:
    bool OnInitDialog() override;

    std::wstring report_;
};

// The crash guard's reporter: shows the report modally and returns when the user closes it.
void ShowCrashReport(const std::wstring& report);
