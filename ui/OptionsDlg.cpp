/*
 * Loads the current settings into the Options controls and, on OK, writes them back and sets the
 * caller's record directory. The hotkey controls and the two switches are shown and stored only
 * under a profile with fullOptionsDialog. Two tables pair each control ID with its profile hotkey
 * or settings key, so showing, duplicate checking and storing walk the same rows in the same
 * order. OnOK refuses duplicate hotkeys and an empty directory, and either refusal leaves the
 * dialog open.
 */
#include "OptionsDlg.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

#include "../app/AppMessageBox.h"
#include "../app/KeyNames.h"
#include "../app/OptionsRules.h"
#include "../app/ProductProfile.h"
#include "../engine/TextFormat.h"
#include "resource.h"

namespace {

// The hotkey controls in their order on the dialog, with the names their labels give them.
struct HotkeyControl {
    int id;
    // A member pointer into ProductProfile, so one table serves whichever profile is active.
    const HotkeyDefinition* ProductProfile::*hotkey;
    // The label's name, which the duplicate message quotes.
    const wchar_t* name;
};
constexpr HotkeyControl kHotkeyControls[] = {
    {IDC_HOTKEY_START_RECORD, &ProductProfile::startRecordHotkey, L"Start Recording"},
    {IDC_HOTKEY_STOP_RECORD, &ProductProfile::stopRecordHotkey, L"Stop Recording"},
    {IDC_HOTKEY_START_REPEAT, &ProductProfile::startRepeatHotkey, L"Start Repeating"},
    {IDC_HOTKEY_STOP_REPEAT, &ProductProfile::stopRepeatHotkey, L"Stop Repeating"},
    {IDC_HOTKEY_PAUSE_REPEAT, &ProductProfile::pauseRepeatHotkey, L"Pause Repeating"},
};
constexpr wchar_t kDuplicateHotkeyText[] =
    L"'%s' and '%s' are both set to %s. Please give each hotkey keys of its own.";

struct SwitchBox {
    int id;
    const wchar_t* settingsKey;
    // Reads the stored state for showing; StoreSwitches writes "1" or "0" under settingsKey in
    // kOptionSection.
    bool (*read)(const SettingsStore& settings);
};
constexpr SwitchBox kSwitchBoxes[] = {
    {IDC_MOVE_NO_STOP, kMoveNoStopKey, ReadMoveNoStop},
    {IDC_NO_PROGRESS_WINDOW, kNoProgressWindowKey, ReadNoProgressWindow},
};

// The buffer is one longer than the text, leaving room for the terminating null that
// GetWindowTextW writes.
std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)), L'\0');
    ::GetWindowTextW(window, text.data(), static_cast<int>(text.size() + 1));
    return text;
}

}  // namespace

COptionsDlg::COptionsDlg(SettingsStore& settings, const ProductProfile& profile, std::wstring& recordDirectory)
    : Dialog(IDD_OPTIONS), settings_(settings), profile_(profile), recordDirectory_(recordDirectory) {}

bool COptionsDlg::OnInitDialog() {
    ::SetDlgItemTextW(Handle(), IDC_OPTIONS_DIRECTORY, recordDirectory_.c_str());
    if (profile_.fullOptionsDialog) {
        ShowHotkeysAndSwitches();
    }
    ::CheckDlgButton(Handle(), IDC_SHOW_STOP_TIP, ReadUserControlTip(settings_) ? BST_CHECKED : BST_UNCHECKED);
    ShowFollowWindows();
    return false;
}

// Whatever combination a control accepts is stored: no rules are set on the controls.
void COptionsDlg::ShowHotkeysAndSwitches() {
    for (const HotkeyControl& control : kHotkeyControls) {
        // The hotkey in effect as CurrentHotkey resolves it for this definition, converted to the
        // control's packed value.
        HotkeySetting setting = CurrentHotkey(settings_, *(profile_.*control.hotkey));
        ::SendDlgItemMessageW(Handle(), control.id, HKM_SETHOTKEY, HotkeyControlValue(setting), 0);
    }
    for (const SwitchBox& box : kSwitchBoxes) {
        ::CheckDlgButton(Handle(), box.id, box.read(settings_) ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Pellara has only the box; its runs wait 10 seconds and stop.
void COptionsDlg::ShowFollowWindows() {
    // Reads the stored settings first; without fullOptionsDialog only the on box is shown.
    FollowWindowsSettings follow = ReadFollowWindows(settings_, profile_.fullOptionsDialog);
    ::CheckDlgButton(Handle(), IDC_FOLLOW_WINDOWS, follow.on ? BST_CHECKED : BST_UNCHECKED);
    if (profile_.fullOptionsDialog) {
        ::SetDlgItemInt(Handle(), IDC_FOLLOW_WAIT, follow.waitSeconds, FALSE);
        ::CheckDlgButton(Handle(), IDC_FOLLOW_GO_ON, follow.goOnWhenMissing ? BST_CHECKED : BST_UNCHECKED);
    }
}

void COptionsDlg::StoreFollowWindows() {
    // Starts from what is stored, so any value this form does not show stays as it was.
    FollowWindowsSettings follow = ReadFollowWindows(settings_, profile_.fullOptionsDialog);
    follow.on = ::IsDlgButtonChecked(Handle(), IDC_FOLLOW_WINDOWS) == BST_CHECKED;
    if (profile_.fullOptionsDialog) {
        BOOL read = FALSE;
        UINT seconds = ::GetDlgItemInt(Handle(), IDC_FOLLOW_WAIT, &read, FALSE);
        // A wait that does not read as an unsigned number keeps the stored value; one that does is
        // capped at kLongestFollowWaitSeconds.
        if (read) {
            follow.waitSeconds = std::min<std::uint32_t>(seconds, kLongestFollowWaitSeconds);
        }
        follow.goOnWhenMissing = ::IsDlgButtonChecked(Handle(), IDC_FOLLOW_GO_ON) == BST_CHECKED;
    }
    WriteFollowWindows(settings_, follow, profile_.fullOptionsDialog);
}

bool COptionsDlg::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
    case IDC_BROWSE_DIRECTORY:
        BrowseForDirectory();
        return true;
    case IDOK:
        OnOK();
        return true;
    default:
        return Dialog::OnCommand(id, notifyCode, control);
    }
}

void COptionsDlg::BrowseForDirectory() {
    BROWSEINFOW browse = {};
    browse.hwndOwner = Handle();
    browse.lpszTitle = L"Select folder";
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    // Null when the user cancels, which leaves the field unchanged.
    PIDLIST_ABSOLUTE folder = ::SHBrowseForFolderW(&browse);
    if (folder == nullptr) {
        return;
    }
    wchar_t path[MAX_PATH] = {};
    // Fails for a folder without a file-system path, and the field then keeps its text. The item
    // list is freed either way.
    if (::SHGetPathFromIDListW(folder, path)) {
        ::SetDlgItemTextW(Handle(), IDC_OPTIONS_DIRECTORY, path);
    }
    ::ILFree(folder);
}

// The hotkeys are written before the directory is checked, so a refused OK has stored them already;
// a hotkey set twice is refused before anything is written.
void COptionsDlg::OnOK() {
    if (profile_.fullOptionsDialog) {
        if (RefuseDuplicateHotkeys()) {
            return;
        }
        StoreHotkeys();
    }
    std::wstring typed = WindowText(Item(IDC_OPTIONS_DIRECTORY));
    // An empty field refuses OK with a warning, and the dialog stays open.
    if (typed.empty()) {
        AppMessageBox(L"Please select a directory!", MB_OK | MB_ICONWARNING);
        return;
    }
    // Trailing backslashes are dropped only under a profile that asks for it.
    recordDirectory_ = RecordDirectoryFromOptions(typed, profile_.recordDirectoryDropsTrailingBackslashes);
    if (profile_.fullOptionsDialog) {
        StoreSwitches();
    }
    WriteUserControlTip(settings_, ::IsDlgButtonChecked(Handle(), IDC_SHOW_STOP_TIP) == BST_CHECKED);
    StoreFollowWindows();
    EndDialog(IDOK);
}

bool COptionsDlg::RefuseDuplicateHotkeys() {
    HotkeySetting shown[std::size(kHotkeyControls)];
    for (std::size_t i = 0; i < std::size(kHotkeyControls); ++i) {
        const HotkeyControl& control = kHotkeyControls[i];
        auto value = static_cast<unsigned>(::SendDlgItemMessageW(Handle(), control.id, HKM_GETHOTKEY, 0, 0));
        // Each control's value is put in stored form, so the comparison matches what would be
        // written.
        shown[i] = HotkeyToStore(HotkeyFromControlValue(value), *(profile_.*control.hotkey));
    }
    int first = 0;
    int second = 0;
    // first and second are indices into kHotkeyControls, and second names the later control, which
    // gets the focus.
    if (!FindDuplicateHotkeys(shown, first, second)) {
        return false;
    }
    const HotkeyControl& later = kHotkeyControls[second];
    std::wstring keys = HotkeyText(*(profile_.*later.hotkey), shown[second], LayoutKeyNames());
    AppMessageBox(FormatText(kDuplicateHotkeyText, {kHotkeyControls[first].name, later.name, keys}),
                  MB_OK | MB_ICONWARNING);
    ::SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(later.id)), TRUE);
    return true;
}

void COptionsDlg::StoreHotkeys() {
    for (const HotkeyControl& control : kHotkeyControls) {
        const HotkeyDefinition& hotkey = *(profile_.*control.hotkey);
        // Reread from the controls, which RefuseDuplicateHotkeys has already checked.
        auto shown = static_cast<unsigned>(::SendDlgItemMessageW(Handle(), control.id, HKM_GETHOTKEY, 0, 0));
        HotkeySetting stored = HotkeyToStore(HotkeyFromControlValue(shown), hotkey);
        WriteHotkey(settings_, hotkey.settingsKey, stored.key, stored.flags);
    }
}

void COptionsDlg::StoreSwitches() {
    for (const SwitchBox& box : kSwitchBoxes) {
        settings_.WriteSetting(kOptionSection, box.settingsKey, ::IsDlgButtonChecked(Handle(), box.id) ? L"1" : L"0");
    }
}
