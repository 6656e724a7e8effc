/*
 * Fills the About box's version line with the active profile's product name and the version text,
 * and attaches the link control to its dialog item.
 */
#include "AboutDlg.h"

#include "../app/ProductProfile.h"
#include "../app/Startup.h"
#include "../engine/TextFormat.h"
#include "resource.h"

CAboutDlg::CAboutDlg() : Dialog(IDD_ABOUTBOX) {}

bool CAboutDlg::OnInitDialog() {
    std::wstring version = FormatText(L"%s, Version %s", {ActiveProfile().productName, ProductVersionText()});
    ::SetDlgItemTextW(Handle(), IDC_ABOUT_VERSION, version.c_str());
    link_.Attach(Item(IDC_ABOUT_LINK));
    return false;
}
