#pragma once
// The Options dialog: the record directory, whether runs follow windows and, in Tevalo, the five
// hotkeys, the two switches of a repeat run and how long a run waits for a window. OK writes the settings; the main dialog then applies them.

#include <string>

#include "../app/SettingsStore.h"
#include "../win/Dialog.h"

struct ProductProfile;

class COptionsDlg final : public Dialog {
public:
    // recordDirectory is the program's own: OK sets it.
    COptionsDlg(SettingsStore& settings, const ProductProfile& profile, std::wstring& recordDirectory);

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

    void ShowHotkeysAndSwitches();
    void BrowseForDirectory();
    void OnOK();
    bool RefuseDuplicateHotkeys();
    void StoreHotkeys();
    void StoreSwitches();
    void ShowFollowWindows();
    void StoreFollowWindows();

    SettingsStore& settings_;
    const ProductProfile& profile_;
    std::wstring& recordDirectory_;
};
