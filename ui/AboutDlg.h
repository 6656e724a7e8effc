#pragma once
// The About box: the program's icon, name and version, and the maker's web site.

#include "../controls/HyperLink.h"
#include "../win/Dialog.h"

class CAboutDlg final : public Dialog {
public:
    CAboutDlg();

private:
    bool OnInitDialog() override;

    CHyperLink link_;
};
