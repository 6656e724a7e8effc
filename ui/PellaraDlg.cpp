/*
 * Runs the main dialog, wiring the record list to library_, recording to recorder_ and repeat runs
 * to driver_. The recorder and driver share busy_ and context_.flags, and call back through the
 * EngineWindows methods to hide, show or close the dialog and to open progress, stop and shutdown
 * windows. Buttons, menus, the context menu and hotkeys all meet in OnCommand, with hotkeys
 * arriving by WM_COMMAND. The main hotkeys are registered once start options apply; they are
 * released while Options lets the user set them, during a run and on close. editorOpen_ and
 * optionsOpen_ mark modal dialogs for OnHotKey.
 */
#include "PellaraDlg.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include "../app/CommandLine.h"
#include "../app/CrashGuard.h"
#include "../app/KeyNames.h"
#include "../app/MainDialogShell.h"
#include "../app/ProductProfile.h"
#include "../app/Shutdown.h"
#include "../app/Startup.h"
#include "../controls/MenuLayout.h"
#include "../controls/WindowDpi.h"
#include "../app/UpdateCheck.h"
#include "../engine/TextFormat.h"
#include "../app/AppMessageBox.h"
#include "AboutDlg.h"
#include "ErrorDlg.h"
#include "MainWindowPosition.h"
#include "OptionsDlg.h"
#include "ShutdownDlg.h"
#include "StopTipDlg.h"
#include "UpdateDlg.h"
#include "resource.h"

namespace {

constexpr wchar_t kHelpPageAddress[] = L"https://www.quorvane.com/help/";
// The upper bound of every spin's range; the lower bound is 1 for the repeat count and duration,
// and 0 for the delay fields.
constexpr int kSpinMaximum = 10000000;
// Posted by recordDirectoryWatch_ when the directory changes; OnOtherMessage refreshes the list
// when it arrives.
constexpr UINT kRecordDirectoryChanged = WM_APP + 2;
// Their order gives the combo's indices, which RepeatControls::timeUnitIndex stores.
const wchar_t* const kDurationUnits[] = {L"ms", L"second", L"minute", L"hour"};

// Splits a stored hotkey into its key code and its Shift, Ctrl and Alt bits for the event editor.
StopHotkeyKeys KeysOf(HotkeySetting hotkey) {
    return {static_cast<std::uint16_t>(hotkey.key), (hotkey.flags & kHotkeyShift) != 0,
            (hotkey.flags & kHotkeyControl) != 0, (hotkey.flags & kHotkeyAlt) != 0};
}

}  // namespace

// recorder_ and driver_ get this dialog as their window callbacks and share busy_ and the program
// flags, so each sees what the other is doing.
CPellaraDlg::CPellaraDlg(ProgramContext& context, SettingsStore& settings, Platform& platform)
    : Dialog(IDD_MAIN_DIALOG),
      context_(context),
      settings_(settings),
      profile_(ActiveProfile()),
      library_(context, profile_),
      recorder_(platform, *this, context.flags, busy_, profile_.engine, profile_.recordFormat),
      driver_(platform, *this, context.flags, busy_, profile_.engine, profile_.recordFormat) {}

bool CPellaraDlg::OnInitDialog() {
    // Placed before the controls are filled, so the window opens at its chosen corner.
    PlaceMainWindow(Handle(), settings_, profile_);
    library_.Attach(Item(IDC_RECORD_LIST));
    recordListHeader_.Attach(ListView_GetHeader(Item(IDC_RECORD_LIST)));
    AddAboutToSystemMenu();
    SetIcons(WindowDpi(Handle()));
    InitRepeatControls();
    // Scanned before the watch starts and before the start options apply, so those options can
    // select a record that is already listed.
    library_.ScanRecordDirectory();
    WatchRecordDirectory();
    AttachMenu();
    MainDialogCommandLineHost host(Handle(), context_.programDirectory);
    StartOptions start{{DefaultRepeatControls(), L""}};
    // The start options begin from the defaults, and ApplyStartOptions fills start from the
    // settings and the command line.
    if (!ApplyStartOptions(context_.commandLine, profile_, settings_, start, host, context_.flags)) {
        // An option block without its end: the dialog stays as it is, without hotkeys, but its
        // buttons name this program's keys rather than the template's.
        ShowMainHotkeyCaptions(Handle(), profile_, settings_);
        return false;
    }
    // With addRecord set, the command line's record is added to the list if it is not there yet.
    ShowRepeatOptions(start.options, start.addRecord);
    RegisterMainHotkeys(Handle(), profile_, settings_);
    return false;
}

void CPellaraDlg::AddAboutToSystemMenu() {
    wchar_t text[64] = {};
    // The menu entry is added only if the string resource loads.
    if (::LoadStringW(::GetModuleHandleW(nullptr), IDS_ABOUTBOX, text, static_cast<int>(std::size(text))) > 0) {
        HMENU systemMenu = ::GetSystemMenu(Handle(), FALSE);
        ::AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, text);
    }
}

// In the sizes of the DPI, so that the title bar and the task bar never show a stretched icon.
void CPellaraDlg::SetIcons(int dpi) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // Each size comes from the system metric for the given DPI rather than the process's DPI.
    auto loadIcon = [instance, dpi](int metricX, int metricY) {
        return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                               SystemMetricForDpi(metricX, dpi), SystemMetricForDpi(metricY, dpi),
                                               0));
    };
    UniqueIcon big(loadIcon(SM_CXICON, SM_CYICON));
    UniqueIcon small(loadIcon(SM_CXSMICON, SM_CYSMICON));
    ::SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
    ::SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
    // The icons of the old DPI go only once the window no longer shows them.
    bigIcon_ = std::move(big);
    smallIcon_ = std::move(small);
}

// The defaults every start begins with; the settings or the command line then change them.
void CPellaraDlg::InitRepeatControls() {
    // Attaches an edit and its spin, makes the edit the spin's buddy, and sets the spin's range
    // from minimum to kSpinMaximum.
    auto initSpin = [this](NumericField& field, int spin, int edit, int minimum) {
        field.edit.Attach(Item(edit));
        field.spin.Attach(Item(spin));
        field.spin.SetBuddy(field.edit);
        field.spin.SetRange(static_cast<float>(minimum), static_cast<float>(kSpinMaximum));
    };
    initSpin(repeatCount_, IDC_REPEAT_COUNT_SPIN, IDC_REPEAT_COUNT, 1);
    initSpin(repeatDuration_, IDC_REPEAT_DURATION_SPIN, IDC_REPEAT_DURATION, 1);
    for (int i = 0; i < static_cast<int>(std::size(kDurationUnits)); ++i) {
        ::SendDlgItemMessageW(Handle(), IDC_DURATION_UNIT, CB_INSERTSTRING, i,
                              reinterpret_cast<LPARAM>(kDurationUnits[i]));
    }
    initSpin(delayHours_, IDC_DELAY_HOURS_SPIN, IDC_DELAY_HOURS, 0);
    initSpin(delayMinutes_, IDC_DELAY_MINUTES_SPIN, IDC_DELAY_MINUTES, 0);
    initSpin(delaySeconds_, IDC_DELAY_SECONDS_SPIN, IDC_DELAY_SECONDS, 0);
    ::SendDlgItemMessageW(Handle(), IDC_SPEED, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
    ShowRepeatFields(DefaultRepeatControls());
}

// The template's plain menu gives way to the owner-drawn one.
void CPellaraDlg::AttachMenu() {
    HMENU templateMenu = ::GetMenu(Handle());
    // If the owner-drawn menu fails to load, the template's menu stays.
    if (!menu_.LoadMainMenu(IDR_MAINMENU, Handle())) {
        return;
    }
    ::SetMenu(Handle(), menu_.Handle());
    // SetMenu does not destroy the menu it replaces, so the template's menu is destroyed here.
    if (templateMenu) {
        ::DestroyMenu(templateMenu);
    }
    SetMenuImages(WindowDpi(Handle()));
}

// The images drawn for the DPI; only Help has one.
void CPellaraDlg::SetMenuImages(int dpi) {
    // The commands are listed in the order of the images in the list.
    static constexpr int kMenuImageCommands[] = {IDM_HELP};
    menu_.SetImageList(LoadMenuImages(IDB_MENU_IMAGES, kMenuImageSize, dpi));
    menu_.SetImageIndices(kMenuImageCommands);
}

// The system scales the dialog's own controls and fonts; what the program draws itself follows.
void CPellaraDlg::OnDpiChanged(int dpi) {
    // The icons, the list header, the menu's sizes and its images are rebuilt for the new DPI, and
    // the menu bar is then redrawn.
    SetIcons(dpi);
    recordListHeader_.SetDpi(dpi);
    menu_.SetDpi(dpi);
    SetMenuImages(dpi);
    ::DrawMenuBar(Handle());
}

bool CPellaraDlg::OnMeasureItem(int, MEASUREITEMSTRUCT& item) {
    // Only owner-drawn menu items are handled here; returning false leaves other items to default
    // processing.
    if (item.CtlType != ODT_MENU) {
        return false;
    }
    menu_.MeasureMenuItem(item);
    return true;
}

bool CPellaraDlg::OnDrawItem(int, const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU) {
        return false;
    }
    menu_.DrawMenuItem(item);
    return true;
}

bool CPellaraDlg::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
    case WM_HELP:  // F1, as the menu's Help
        OpenHelpPage();
        result = TRUE;
        return true;
    // A dialog procedure returns this message's answer through DWLP_MSGRESULT; setting result to
    // TRUE says the message was handled.
    case WM_MENUCHAR:
        ::SetWindowLongPtrW(Handle(), DWLP_MSGRESULT,
                            menu_.MenuChar(static_cast<wchar_t>(LOWORD(wParam)), reinterpret_cast<HMENU>(lParam)));
        result = TRUE;
        return true;
    case WM_CONTEXTMENU:
        OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
        result = TRUE;
        return true;
    // Handled without setting result.
    case kRecordDirectoryChanged:
        library_.RefreshFromDirectory();
        return true;
    // Returning false lets default processing of the message go on.
    case WM_EXITSIZEMOVE:  // the user moved the window: it opens there next time
        RememberMainWindowPosition(Handle(), settings_);
        return false;
    default:
        return false;
    }
}

// Stops the watch before the window it posts to goes away.
void CPellaraDlg::OnDestroy() { recordDirectoryWatch_.Stop(); }

void CPellaraDlg::WatchRecordDirectory() {
    recordDirectoryWatch_.Watch(context_.recordDirectory, Handle(), kRecordDirectoryChanged);
}

bool CPellaraDlg::OnRecordListKey(WORD key) {
    switch (key) {
    // Enter is consumed even when nothing is selected.
    case VK_RETURN:
        if (library_.FirstSelectedRecord() >= 0) {
            OnRepeatCommand();
        }
        return true;
    case VK_DELETE:
        library_.DeleteRecord();
        return true;
    default:
        return false;
    }
}

// Only the record list has a context menu.
void CPellaraDlg::OnContextMenu(HWND window, LPARAM position) {
    if (window != Item(IDC_RECORD_LIST)) {
        return;
    }
    // GET_X_LPARAM and GET_Y_LPARAM keep the negative coordinates of monitors to the left of or
    // above the primary one.
    POINT screen = {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    int command = library_.ChooseFromContextMenu(
        screen, {IDC_REPEAT, IDM_EDIT_RECORD, IDM_DELETE_RECORD, IDM_SHOW_IN_FOLDER});
    // 0 means nothing was chosen; a choice goes through WM_COMMAND, just as a menu command would.
    if (command != 0) {
        ::SendMessageW(Handle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
    }
}

bool CPellaraDlg::OnCommand(int id, int notifyCode, HWND) {
    switch (id) {
    case IDC_RECORD:
        recorder_.OnRecord();
        return true;
    case IDC_REPEAT:
        OnRepeatCommand();
        return true;
    case IDC_REPEAT_ONCE:
    case IDC_REPEAT_TIMES:
    case IDC_REPEAT_FOR:
        // The mode and delay boxes update their fields only on clicks.
        if (notifyCode == BN_CLICKED) {
            UpdateRepeatModeControls();
        }
        return true;
    case IDC_DELAY:
        if (notifyCode == BN_CLICKED) {
            UpdateDelayControls();
        }
        return true;
    case IDM_OPEN:
        library_.OpenRecord();
        return true;
    case IDM_EDIT_RECORD:
        library_.EditRecord();
        return true;
    case IDM_DELETE_RECORD:
        library_.DeleteRecord();
        return true;
    case IDM_SHOW_IN_FOLDER:
        library_.ShowInFolder();
        return true;
    case IDM_EDIT_EVENTS:
        OnEditEvents();
        return true;
    case IDM_OPTIONS:
        OnOptions();
        return true;
    case IDM_UPDATE:
        OnUpdate();
        return true;
    case IDM_ABOUT:
        CAboutDlg().DoModal(Handle());
        return true;
    case IDM_HELP:
        OpenHelpPage();
        return true;
    case IDM_START_PELLARA:
        StartPellara();
        return true;
    // WM_CLOSE leads to OnClose, the same path the title bar's close button takes.
    case IDM_EXIT:
        ::SendMessageW(Handle(), WM_CLOSE, 0, 0);
        return true;
    case IDOK:
    case IDCANCEL:
        return true;  // Enter and Esc do not close the main window
    default:
        return false;
    }
}

// A recording or a repeat run may still be on the stack: it sees StopRequest at its next check,
// and the modal run ends once it has returned. Nothing is torn down here.
// Closing during a run is a stop by the user.
bool CPellaraDlg::OnClose() {
    // Closing tells later callbacks, such as DestroyProgressWindow, not to register the hotkeys
    // again.
    ProgramFlags& flags = context_.flags;
    flags.Closing = true;
    if (busy_.RepeatingBusy()) {
        flags.StoppedByUser = true;
        flags.StopRequest = true;
    } else if (profile_.closeSetsStopRequest) {
        flags.StopRequest = true;
    }
    UnregisterMainHotkeys(Handle());
    EndDialog(IDCANCEL);
    return true;
}

// The user has just moved the window: where it stands now is where it opens next time.
bool CPellaraDlg::OnHotKey(int id) {
    // Hotkeys do nothing while the event editor is open.
    if (editorOpen_) {
        return true;
    }
    // optionsOpen_ lets MainDialogHotkeyAction narrow what a hotkey may do while Options is open.
    switch (MainDialogHotkeyAction(profile_, id, optionsOpen_)) {
    // Goes through WM_COMMAND, as the button would, so OnCommand handles it.
    case MainHotkeyAction::RecordCommand:
        ::SendMessageW(Handle(), WM_COMMAND, IDC_RECORD, 0);
        break;
    case MainHotkeyAction::RepeatCommand:
        ::SendMessageW(Handle(), WM_COMMAND, IDC_REPEAT, 0);
        break;
    // Goes straight to the run, skipping OnRepeatCommand's raising of the window and its clearing
    // of CommandLineRepeat.
    case MainHotkeyAction::RepeatSelectedRecord:
        RepeatSelectedRecord();
        break;
    case MainHotkeyAction::None:
        break;
    }
    return true;
}

bool CPellaraDlg::OnNotify(const NMHDR& header, LRESULT& result) {
    // A key pressed in the record list; LVN_KEYDOWN gets a result of 0.
    if (header.idFrom == IDC_RECORD_LIST && header.code == LVN_KEYDOWN) {
        result = 0;
        return OnRecordListKey(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
    }
    if (header.idFrom != IDC_RECORD_LIST || header.code != NM_DBLCLK) {
        return false;
    }
    // With Ctrl held, a double click edits the record clicked instead of repeating the selected
    // one; the Ctrl+click before it may have taken the selection away.
    int clicked = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
    // A negative GetKeyState value means Ctrl is down.
    if (::GetKeyState(VK_CONTROL) < 0) {
        if (clicked >= 0) {
            library_.AddOrSelectRecord(library_.RecordPath(clicked));
            OnEditEvents();
        }
    } else if (library_.FirstSelectedRecord() >= 0) {
        OnRepeatCommand();
    }
    result = 0;
    return true;
}

bool CPellaraDlg::OnSysCommand(WPARAM command) {
    // The system uses the low four bits of the command, so they are masked off before the
    // comparison.
    if ((command & 0xFFF0) != IDM_ABOUTBOX) {
        return false;
    }
    CAboutDlg().DoModal(Handle());
    return true;
}

void CPellaraDlg::OnRepeatCommand() {
    if (profile_.repeatCommandRaisesWindow) {
        ::SetForegroundWindow(Handle());
    }
    RepeatSelectedRecord();
    // Cleared after the run, so later runs started from the window save their options.
    context_.flags.CommandLineRepeat = false;
}

// A command-line run leaves the stored options as they were.
void CPellaraDlg::RepeatSelectedRecord() {
    // Options are also left unsaved when the engine saves them inside the run itself.
    if (!profile_.engine.saveOptionsInRun && !context_.flags.CommandLineRepeat) {
        SaveRepeatOptions();
    }
    if (profile_.crashReportOnRepeatFault) {
        // Where the profile asks for it, a fault in the run shows a crash report, and
        // ReleaseHeldInput releases any held input.
        RunCrashGuarded([this] { driver_.RunRepeat(); }, ShowCrashReport, [this] { driver_.ReleaseHeldInput(); });
    } else {
        driver_.RunRepeat();
    }
}

// The start hotkeys wait while the dialog is open (OptionsOpen). Where the user sets them, they
// are released meanwhile, so that the hotkey controls can take them, and registered again after.
void CPellaraDlg::OnOptions() {
    optionsOpen_ = true;
    bool releaseHotkeys = profile_.fullOptionsDialog;
    if (releaseHotkeys) {
        UnregisterMainHotkeys(Handle());
    }
    // The dialog writes the other settings itself; the record directory it sets in context_ is
    // written here.
    if (COptionsDlg(settings_, profile_, context_.recordDirectory).DoModal(Handle()) == IDOK) {
        settings_.WriteSetting(kOptionSection, kRecordDirectoryKey, context_.recordDirectory);
        library_.ScanRecordDirectory();
        WatchRecordDirectory();
        if (profile_.fullOptionsDialog) {
            // Reloaded from the settings the dialog just wrote; false keeps the list from adding a
            // record.
            ShowRepeatOptions(LoadRepeatOptions(settings_, profile_), false);
        }
    }
    // Registered again whether or not OK was pressed.
    if (releaseHotkeys) {
        RegisterMainHotkeys(Handle(), profile_, settings_);
    }
    optionsOpen_ = false;
}

void CPellaraDlg::OnEditEvents() {
    // editorOpen_ stays set for the whole modal editor so OnHotKey ignores hotkeys; the editor
    // gets the stop-record hotkey's keys.
    editorOpen_ = true;
    library_.EditEvents(KeysOf(CurrentHotkey(settings_, *profile_.stopRecordHotkey)));
    editorOpen_ = false;
}

void CPellaraDlg::OnUpdate() {
    // Each address is read from the settings, with a default when none is stored.
    CUpdateDlg(ReadWebAddress(settings_, kUpdateCheckAddressKey, kDefaultUpdateCheckAddress),
               ReadWebAddress(settings_, kProductPageAddressKey, kDefaultProductPageAddress), profile_.productName)
        .DoModal(Handle());
}

void CPellaraDlg::StartPellara() {
    // The program is looked up in this program's directory, and the path is quoted.
    std::wstring program = FormatText(L"\"%s\\Pellara.exe\"", {context_.programDirectory});
    ::ShellExecuteW(nullptr, L"open", program.c_str(), L"", nullptr, SW_SHOWNORMAL);
}

void CPellaraDlg::OpenHelpPage() { ::ShellExecuteW(nullptr, L"open", kHelpPageAddress, nullptr, nullptr, SW_SHOW); }

std::wstring CPellaraDlg::ItemText(int id) const {
    HWND item = Item(id);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(item)), L'\0');
    ::GetWindowTextW(item, text.data(), static_cast<int>(text.size() + 1));
    return text;
}

bool CPellaraDlg::IsChecked(int id) const { return ::IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }

// --- EngineWindows -------------------------------------------------------------------------

MessageAnswer CPellaraDlg::Show(const std::wstring& text, MessageButtons buttons, MessageIcon icon) {
    // Message boxes go through AppMessageSink, like the rest of the program's.
    return AppMessageSink().Show(text, buttons, icon);
}

void CPellaraDlg::HideMainDialog() { ::ShowWindow(Handle(), SW_HIDE); }

void CPellaraDlg::ShowMainDialogMinimizedNoActivate() { ::ShowWindow(Handle(), SW_SHOWMINNOACTIVE); }

// Through top-most and back: in front of every window without staying above them.
void CPellaraDlg::BringMainDialogBack(bool topmostToggle) {
    ::ShowWindow(Handle(), SW_SHOW);
    ::SetForegroundWindow(Handle());
    if (topmostToggle) {
        ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

void CPellaraDlg::FocusRecordList() {
    ::SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDC_RECORD_LIST)), TRUE);
}

// Sent rather than posted, so OnClose has run by the time this returns.
void CPellaraDlg::CloseMainDialog() { ::SendMessageW(Handle(), WM_CLOSE, 0, 0); }

// Posted, so OnClose runs only once the current message has been handled and the message loop
// picks it up.
void CPellaraDlg::PostCloseMainDialog() { ::PostMessageW(Handle(), WM_CLOSE, 0, 0); }

// Ends the process at once, without closing the dialog.
void CPellaraDlg::ExitProcess(int exitCode) { ::ExitProcess(static_cast<UINT>(exitCode)); }

int CPellaraDlg::RecordCount() { return library_.RecordCount(); }

int CPellaraDlg::FirstSelectedRecord() { return library_.FirstSelectedRecord(); }

std::wstring CPellaraDlg::RecordPath(int index) { return library_.RecordPath(index); }

void CPellaraDlg::AddOrSelectRecord(const std::wstring& path) { library_.AddOrSelectRecord(path); }

RepeatControls CPellaraDlg::ReadRepeatControls() {
    RepeatControls controls;
    controls.onceChecked = IsChecked(IDC_REPEAT_ONCE);
    controls.timesChecked = IsChecked(IDC_REPEAT_TIMES);
    controls.timeChecked = IsChecked(IDC_REPEAT_FOR);
    controls.timesText = ItemText(IDC_REPEAT_COUNT);
    controls.timeText = ItemText(IDC_REPEAT_DURATION);
    // CB_GETCURSEL gives CB_ERR (-1) when the combo has no selection.
    controls.timeUnitIndex = static_cast<int>(::SendDlgItemMessageW(Handle(), IDC_DURATION_UNIT, CB_GETCURSEL, 0, 0));
    controls.delayChecked = IsChecked(IDC_DELAY);
    controls.delayHoursText = ItemText(IDC_DELAY_HOURS);
    controls.delayMinutesText = ItemText(IDC_DELAY_MINUTES);
    controls.delaySecondsText = ItemText(IDC_DELAY_SECONDS);
    controls.randomDelayChecked = IsChecked(IDC_RANDOM_DELAY);
    controls.speedPosition = static_cast<int>(::SendDlgItemMessageW(Handle(), IDC_SPEED, TBM_GETPOS, 0, 0));
    controls.shutdownChecked = IsChecked(IDC_SHUTDOWN);
    // Read only where the profile offers the option; otherwise false.
    controls.noActivateChecked = profile_.engine.noActivateOption && IsChecked(IDC_NO_ACTIVATE);
    return controls;
}

// ::SaveRepeatOptions names the free function, not this member.
void CPellaraDlg::SaveRepeatOptions() { ::SaveRepeatOptions(settings_, profile_, CurrentRepeatOptions()); }

bool CPellaraDlg::MoveNoStop() { return ReadMoveNoStop(settings_); }

bool CPellaraDlg::NoProgressWindow() { return ReadNoProgressWindow(settings_); }

bool CPellaraDlg::UserControlTip() { return ReadUserControlTip(settings_); }

FollowWindowsSettings CPellaraDlg::FollowWindows() {
    return ReadFollowWindows(settings_, profile_.fullOptionsDialog);
}

std::wstring CPellaraDlg::PauseHotkeyText() {
    // Empty when the profile has no pause hotkey.
    if (profile_.pauseRepeatHotkey == nullptr) {
        return L"";
    }
    const HotkeyDefinition& pause = *profile_.pauseRepeatHotkey;
    return HotkeyText(pause, CurrentHotkey(settings_, pause), LayoutKeyNames());
}

KeyCombo CPellaraDlg::StopRecordHotkey() { return HotkeyCombo(settings_, profile_.stopRecordHotkey); }

KeyCombo CPellaraDlg::StopRepeatHotkey() { return HotkeyCombo(settings_, profile_.stopRepeatHotkey); }

KeyCombo CPellaraDlg::PauseRepeatHotkey() { return HotkeyCombo(settings_, profile_.pauseRepeatHotkey); }

std::wstring CPellaraDlg::RecordDirectory() { return context_.recordDirectory; }

// A directory made only now is watched from now on.
void CPellaraDlg::CreateRecordDirectory() {
    CreateDirectoryPath(context_.recordDirectory);
    WatchRecordDirectory();
}

void CPellaraDlg::CreateStopWindow() {
    // Replaces, and so destroys, any stop window made before.
    stopWindow_ = std::make_unique<CStopWnd>(context_.flags, settings_, profile_, Handle());
    stopWindow_->Open();
}

void CPellaraDlg::DestroyStopWindow() { stopWindow_.reset(); }

bool CPellaraDlg::RunSaveDialog(std::wstring& name, std::wstring& description) {
    return library_.RunSaveDialog(name, description);
}

bool CPellaraDlg::ChooseSaveLocation(std::wstring& path) { return library_.ChooseSaveLocation(path); }

// The start hotkeys rest during a run: a registered hotkey would take the run's own keys.
void CPellaraDlg::CreateProgressWindow(ProgressWindowShow show, bool registerHotkeys) {
    UnregisterMainHotkeys(Handle());
    progressWindow_ = std::make_unique<CProgDlg>(context_.flags, settings_, profile_);
    progressWindow_->Open(Handle(), show, registerHotkeys);
}

void CPellaraDlg::DestroyProgressWindow() {
    progressWindow_.reset();
    // Once OnClose has unregistered the hotkeys, they stay unregistered.
    if (!context_.flags.Closing) {
        ReregisterMainHotkeysQuietly(Handle(), profile_, settings_);
    }
}

// Valid only between CreateProgressWindow and DestroyProgressWindow, because progressWindow_ is
// used here and in the next three methods without a check.
void CPellaraDlg::SetProgressRange(std::uint32_t total) { progressWindow_->SetRange(total); }

void CPellaraDlg::SetProgressPosition(std::uint32_t position) { progressWindow_->SetPosition(position); }

void CPellaraDlg::SetStatusText(const std::wstring& text) { progressWindow_->SetStatusText(text); }

std::wstring CPellaraDlg::StatusText() { return progressWindow_->StatusText(); }

void CPellaraDlg::ShowStopTip() { CStopTipDlg(settings_).DoModal(Handle()); }

bool CPellaraDlg::RunShutdownCountdown() {
    // True unless the countdown dialog ends with IDCANCEL; the lambda is what the dialog calls to
    // shut the computer down.
    return CShutdownDlg([] { return ShutdownComputer(); }).DoModal(Handle()) != IDCANCEL;
}

// --- Repeat-option controls -----------------------------------------------------------------

void CPellaraDlg::ShowRepeatFields(const RepeatControls& fields) {
    auto check = [this](int id, bool checked) { ::CheckDlgButton(Handle(), id, checked ? BST_CHECKED : BST_UNCHECKED); };
    check(IDC_REPEAT_ONCE, fields.onceChecked);
    check(IDC_REPEAT_TIMES, fields.timesChecked);
    check(IDC_REPEAT_FOR, fields.timeChecked);
    ::SetDlgItemTextW(Handle(), IDC_REPEAT_COUNT, fields.timesText.c_str());
    ::SetDlgItemTextW(Handle(), IDC_REPEAT_DURATION, fields.timeText.c_str());
    ::SendDlgItemMessageW(Handle(), IDC_DURATION_UNIT, CB_SETCURSEL, static_cast<WPARAM>(fields.timeUnitIndex), 0);
    check(IDC_SHUTDOWN, fields.shutdownChecked);
    check(IDC_NO_ACTIVATE, fields.noActivateChecked);
    check(IDC_DELAY, fields.delayChecked);
    ::SetDlgItemTextW(Handle(), IDC_DELAY_HOURS, fields.delayHoursText.c_str());
    ::SetDlgItemTextW(Handle(), IDC_DELAY_MINUTES, fields.delayMinutesText.c_str());
    ::SetDlgItemTextW(Handle(), IDC_DELAY_SECONDS, fields.delaySecondsText.c_str());
    check(IDC_RANDOM_DELAY, fields.randomDelayChecked);
    ::SendDlgItemMessageW(Handle(), IDC_SPEED, TBM_SETPOS, TRUE, fields.speedPosition);
    // Enables exactly the fields that the newly shown checks call for.
    UpdateRepeatModeControls();
    UpdateDelayControls();
}

// The record of the settings selects what is listed; the command line's is listed if need be.
void CPellaraDlg::ShowRepeatOptions(const RepeatOptions& options, bool addRecord) {
    ShowRepeatFields(options.fields);
    if (addRecord) {
        library_.AddOrSelectRecord(options.record);
    } else if (!options.record.empty()) {
        library_.SelectRecordsWithPath(options.record);
    }
}

RepeatOptions CPellaraDlg::CurrentRepeatOptions() {
    // The record stays empty when nothing is selected.
    RepeatOptions options{ReadRepeatControls(), L""};
    int selected = library_.FirstSelectedRecord();
    if (selected >= 0) {
        options.record = library_.RecordPath(selected);
    }
    return options;
}

void CPellaraDlg::UpdateRepeatModeControls() {
    ::EnableWindow(Item(IDC_REPEAT_COUNT), IsChecked(IDC_REPEAT_TIMES));
    // The count edit follows the Times box, and the duration edit and its unit follow the For box;
    // the spins are redrawn after their edits change state.
    bool forTime = IsChecked(IDC_REPEAT_FOR);
    ::EnableWindow(Item(IDC_REPEAT_DURATION), forTime);
    ::EnableWindow(Item(IDC_DURATION_UNIT), forTime);
    ::InvalidateRect(Item(IDC_REPEAT_COUNT_SPIN), nullptr, TRUE);
    ::InvalidateRect(Item(IDC_REPEAT_DURATION_SPIN), nullptr, TRUE);
}

void CPellaraDlg::UpdateDelayControls() {
    bool delay = IsChecked(IDC_DELAY);
    // The delay fields and the random box follow the delay box.
    for (int id : {IDC_DELAY_HOURS, IDC_DELAY_MINUTES, IDC_DELAY_SECONDS, IDC_RANDOM_DELAY}) {
        ::EnableWindow(Item(id), delay);
    }
    for (int id : {IDC_DELAY_HOURS_SPIN, IDC_DELAY_MINUTES_SPIN, IDC_DELAY_SECONDS_SPIN}) {
        ::InvalidateRect(Item(id), nullptr, TRUE);
    }
}
