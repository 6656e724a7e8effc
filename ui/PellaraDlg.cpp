#include "PellaraDlg.h"

#include <commctrl.h>
#include <shellapi.h>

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
#include "../win/MessageBox.h"
#include "AboutDlg.h"
#include "ErrorDlg.h"
#include "OptionsDlg.h"
#include "ShutdownDlg.h"
#include "StopTipDlg.h"
#include "UpdateDlg.h"
#include "resource.h"

namespace {

constexpr wchar_t kHelpPageAddress[] = L"https://www.quorvane.com/help/";
constexpr int kSpinMaximum = 10000000;
constexpr int kNormalSpeedPosition = 5;
constexpr int kMinuteUnitIndex = 2;
const wchar_t* const kDurationUnits[] = {L"ms", L"second", L"minute", L"hour"};

int ModeButtonId(RepeatMode mode) {
    switch (mode) {
    case RepeatMode::Times: return IDC_REPEAT_TIMES;
    case RepeatMode::Time: return IDC_REPEAT_FOR;
    default: return IDC_REPEAT_ONCE;
    }
}

int BoxId(RepeatOptionBox box) {
    switch (box) {
    case RepeatOptionBox::Shutdown: return IDC_SHUTDOWN;
    case RepeatOptionBox::NoActivate: return IDC_NO_ACTIVATE;
    case RepeatOptionBox::Delay: return IDC_DELAY;
    default: return IDC_RANDOM_DELAY;
    }
}

int DelayEditId(DelayField field) {
    switch (field) {
    case DelayField::Hours: return IDC_DELAY_HOURS;
    case DelayField::Minutes: return IDC_DELAY_MINUTES;
    default: return IDC_DELAY_SECONDS;
    }
}

}  // namespace

CPellaraDlg::CPellaraDlg(ProgramContext& context, SettingsStore& settings, Platform& platform)
    : Dialog(IDD_MAIN_DIALOG),
      context_(context),
      settings_(settings),
      profile_(ActiveProfile()),
      library_(context, profile_),
      recorder_(platform, *this, context.flags, busy_, profile_.engine, profile_.recordFormat),
      driver_(platform, *this, context.flags, busy_, profile_.engine, profile_.recordFormat) {}

bool CPellaraDlg::OnInitDialog() {
    library_.Attach(Item(IDC_RECORD_LIST));
    recordListHeader_.Attach(ListView_GetHeader(Item(IDC_RECORD_LIST)));
    AddAboutToSystemMenu();
    SetIcons();
    InitRepeatControls();
    library_.ScanRecordDirectory();
    AttachMenu();
    MainDialogCommandLineHost host(Handle(), context_.programDirectory);
    if (!ApplyStartOptions(context_.commandLine, profile_, settings_, *this, host, context_.flags)) {
        return false;  // an option block without its end: the dialog stays as it is, without hotkeys
    }
    UpdateRepeatModeControls();
    UpdateDelayControls();
    RegisterMainHotkeys(Handle(), profile_, settings_);
    return false;
}

void CPellaraDlg::AddAboutToSystemMenu() {
    wchar_t text[64] = {};
    if (::LoadStringW(::GetModuleHandleW(nullptr), IDS_ABOUTBOX, text, static_cast<int>(std::size(text))) > 0) {
        HMENU systemMenu = ::GetSystemMenu(Handle(), FALSE);
        ::AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, text);
    }
}

void CPellaraDlg::SetIcons() {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    auto loadIcon = [instance](int metricX, int metricY) {
        return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                               ::GetSystemMetrics(metricX), ::GetSystemMetrics(metricY), 0));
    };
    bigIcon_.Reset(loadIcon(SM_CXICON, SM_CYICON));
    smallIcon_.Reset(loadIcon(SM_CXSMICON, SM_CYSMICON));
    ::SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
    ::SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.Get()));
}

// The defaults every start begins with; the settings or the command line then change them.
void CPellaraDlg::InitRepeatControls() {
    auto initSpin = [this](NumericField& field, int spin, int edit, int minimum, const wchar_t* text) {
        field.edit.Attach(Item(edit));
        field.spin.Attach(Item(spin));
        field.spin.SetBuddy(field.edit);
        field.spin.SetRange(static_cast<float>(minimum), static_cast<float>(kSpinMaximum));
        ::SetDlgItemTextW(Handle(), edit, text);
    };
    initSpin(repeatCount_, IDC_REPEAT_COUNT_SPIN, IDC_REPEAT_COUNT, 1, L"1");
    ::CheckDlgButton(Handle(), IDC_REPEAT_ONCE, BST_CHECKED);
    initSpin(repeatDuration_, IDC_REPEAT_DURATION_SPIN, IDC_REPEAT_DURATION, 1, L"1");
    for (int i = 0; i < static_cast<int>(std::size(kDurationUnits)); ++i) {
        ::SendDlgItemMessageW(Handle(), IDC_DURATION_UNIT, CB_INSERTSTRING, i,
                              reinterpret_cast<LPARAM>(kDurationUnits[i]));
    }
    SelectDurationUnit(kMinuteUnitIndex);
    initSpin(delayHours_, IDC_DELAY_HOURS_SPIN, IDC_DELAY_HOURS, 0, L"0");
    initSpin(delayMinutes_, IDC_DELAY_MINUTES_SPIN, IDC_DELAY_MINUTES, 0, L"0");
    initSpin(delaySeconds_, IDC_DELAY_SECONDS_SPIN, IDC_DELAY_SECONDS, 0, L"0");
    ::SendDlgItemMessageW(Handle(), IDC_SPEED, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
    SetSpeedPosition(kNormalSpeedPosition);
}

// The template's plain menu gives way to the owner-drawn one; only Help has an image.
void CPellaraDlg::AttachMenu() {
    static constexpr int kMenuImageCommands[] = {IDM_HELP};
    HMENU templateMenu = ::GetMenu(Handle());
    if (!menu_.LoadMainMenu(IDR_MAINMENU, Handle())) {
        return;
    }
    ::SetMenu(Handle(), menu_.Handle());
    if (templateMenu) {
        ::DestroyMenu(templateMenu);
    }
    menu_.SetImageList(LoadMenuImages(IDB_MENU_IMAGES, kMenuImageSize, WindowDpi(Handle())));
    menu_.SetImageIndices(kMenuImageCommands);
}

bool CPellaraDlg::OnMeasureItem(int, MEASUREITEMSTRUCT& item) {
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

bool CPellaraDlg::OnHotKey(int id) {
    switch (MainDialogHotkeyAction(profile_, id, optionsOpen_)) {
    case MainHotkeyAction::RecordCommand:
        ::SendMessageW(Handle(), WM_COMMAND, IDC_RECORD, 0);
        break;
    case MainHotkeyAction::RepeatCommand:
        ::SendMessageW(Handle(), WM_COMMAND, IDC_REPEAT, 0);
        break;
    case MainHotkeyAction::RepeatSelectedRecord:
        RepeatSelectedRecord();
        break;
    case MainHotkeyAction::None:
        break;
    }
    return true;
}

bool CPellaraDlg::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.idFrom != IDC_RECORD_LIST || header.code != NM_DBLCLK) {
        return false;
    }
    if (library_.FirstSelectedRecord() >= 0) {
        OnRepeatCommand();
    }
    result = 0;
    return true;
}

bool CPellaraDlg::OnSysCommand(WPARAM command) {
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
    context_.flags.CommandLineRepeat = false;
}

// A command-line run leaves the stored options as they were.
void CPellaraDlg::RepeatSelectedRecord() {
    if (!profile_.engine.saveOptionsInRun && !context_.flags.CommandLineRepeat) {
        SaveRepeatOptions();
    }
    if (profile_.crashReportOnRepeatFault) {
        RunCrashGuarded([this] { driver_.RunRepeat(); }, ShowCrashReport, [this] { driver_.ReleaseHeldInput(); });
    } else {
        driver_.RunRepeat();
    }
}

// The start hotkeys wait while the dialog is open (OptionsOpen).
void CPellaraDlg::OnOptions() {
    optionsOpen_ = true;
    if (COptionsDlg(settings_, profile_, context_.recordDirectory).DoModal(Handle()) == IDOK) {
        settings_.WriteSetting(kOptionSection, kRecordDirectoryKey, context_.recordDirectory);
        library_.ScanRecordDirectory();
        if (profile_.fullOptionsDialog) {
            LoadRepeatOptions(settings_, profile_, *this);
            RegisterMainHotkeys(Handle(), profile_, settings_);
        }
    }
    optionsOpen_ = false;
}

void CPellaraDlg::OnUpdate() {
    CUpdateDlg(ReadWebAddress(settings_, kUpdateCheckAddressKey, kDefaultUpdateCheckAddress),
               ReadWebAddress(settings_, kProductPageAddressKey, kDefaultProductPageAddress), profile_.productName)
        .DoModal(Handle());
}

void CPellaraDlg::StartPellara() {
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

void CPellaraDlg::CloseMainDialog() { ::SendMessageW(Handle(), WM_CLOSE, 0, 0); }

void CPellaraDlg::PostCloseMainDialog() { ::PostMessageW(Handle(), WM_CLOSE, 0, 0); }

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
    controls.timesText = RepeatCountText();
    controls.timeText = RepeatDurationText();
    controls.timeUnitIndex = DurationUnitIndex();
    controls.delayChecked = IsChecked(IDC_DELAY);
    controls.delayHoursText = DelayText(DelayField::Hours);
    controls.delayMinutesText = DelayText(DelayField::Minutes);
    controls.delaySecondsText = DelayText(DelayField::Seconds);
    controls.randomDelayChecked = IsChecked(IDC_RANDOM_DELAY);
    controls.speedPosition = SpeedPosition();
    controls.shutdownChecked = IsChecked(IDC_SHUTDOWN);
    controls.noActivateChecked = profile_.engine.noActivateOption && IsChecked(IDC_NO_ACTIVATE);
    return controls;
}

void CPellaraDlg::SaveRepeatOptions() { ::SaveRepeatOptions(settings_, profile_, *this); }

bool CPellaraDlg::MoveNoStop() { return ReadMoveNoStop(settings_); }

bool CPellaraDlg::NoProgressWindow() { return ReadNoProgressWindow(settings_); }

bool CPellaraDlg::UserControlTip() { return ReadUserControlTip(settings_); }

FollowWindowsSettings CPellaraDlg::FollowWindows() {
    return ReadFollowWindows(settings_, profile_.fullOptionsDialog);
}

std::wstring CPellaraDlg::PauseHotkeyText() {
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

void CPellaraDlg::CreateRecordDirectory() { CreateDirectoryPath(context_.recordDirectory); }

void CPellaraDlg::CreateStopWindow() {
    stopWindow_ = std::make_unique<CStopWnd>(context_.flags, settings_, profile_, Handle());
    stopWindow_->Open();
}

void CPellaraDlg::DestroyStopWindow() { stopWindow_.reset(); }

bool CPellaraDlg::RunSaveDialog(std::wstring& name, std::wstring& description) {
    return library_.RunSaveDialog(name, description);
}

// The start hotkeys rest during a run: a registered hotkey would take the run's own keys.
void CPellaraDlg::CreateProgressWindow(ProgressWindowShow show, bool registerHotkeys) {
    UnregisterMainHotkeys(Handle());
    progressWindow_ = std::make_unique<CProgDlg>(context_.flags, settings_, profile_);
    progressWindow_->Open(Handle(), show, registerHotkeys);
}

void CPellaraDlg::DestroyProgressWindow() {
    progressWindow_.reset();
    if (!context_.flags.Closing) {
        ReregisterMainHotkeysQuietly(Handle(), profile_, settings_);
    }
}

void CPellaraDlg::SetProgressRange(std::uint32_t total) { progressWindow_->SetRange(total); }

void CPellaraDlg::SetProgressPosition(std::uint32_t position) { progressWindow_->SetPosition(position); }

void CPellaraDlg::SetStatusText(const std::wstring& text) { progressWindow_->SetStatusText(text); }

std::wstring CPellaraDlg::StatusText() { return progressWindow_->StatusText(); }

void CPellaraDlg::ShowStopTip() { CStopTipDlg(settings_).DoModal(Handle()); }

bool CPellaraDlg::RunShutdownCountdown() {
    return CShutdownDlg([] { return ShutdownComputer(); }).DoModal(Handle()) != IDCANCEL;
}

// --- RepeatOptionControls ------------------------------------------------------------------

bool CPellaraDlg::IsRepeatModeChecked(RepeatMode mode) const { return IsChecked(ModeButtonId(mode)); }

void CPellaraDlg::SetRepeatModeChecked(RepeatMode mode, bool checked) {
    ::CheckDlgButton(Handle(), ModeButtonId(mode), checked ? BST_CHECKED : BST_UNCHECKED);
}

std::wstring CPellaraDlg::RepeatCountText() const { return ItemText(IDC_REPEAT_COUNT); }

void CPellaraDlg::SetRepeatCountText(const std::wstring& text) {
    ::SetDlgItemTextW(Handle(), IDC_REPEAT_COUNT, text.c_str());
}

std::wstring CPellaraDlg::RepeatDurationText() const { return ItemText(IDC_REPEAT_DURATION); }

void CPellaraDlg::SetRepeatDurationText(const std::wstring& text) {
    ::SetDlgItemTextW(Handle(), IDC_REPEAT_DURATION, text.c_str());
}

int CPellaraDlg::DurationUnitIndex() const {
    return static_cast<int>(::SendDlgItemMessageW(Handle(), IDC_DURATION_UNIT, CB_GETCURSEL, 0, 0));
}

void CPellaraDlg::SelectDurationUnit(int index) {
    ::SendDlgItemMessageW(Handle(), IDC_DURATION_UNIT, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool CPellaraDlg::IsBoxChecked(RepeatOptionBox box) const { return IsChecked(BoxId(box)); }

void CPellaraDlg::SetBoxChecked(RepeatOptionBox box, bool checked) {
    ::CheckDlgButton(Handle(), BoxId(box), checked ? BST_CHECKED : BST_UNCHECKED);
}

std::wstring CPellaraDlg::DelayText(DelayField field) const { return ItemText(DelayEditId(field)); }

void CPellaraDlg::SetDelayText(DelayField field, const std::wstring& text) {
    ::SetDlgItemTextW(Handle(), DelayEditId(field), text.c_str());
}

int CPellaraDlg::SpeedPosition() const {
    return static_cast<int>(::SendDlgItemMessageW(Handle(), IDC_SPEED, TBM_GETPOS, 0, 0));
}

void CPellaraDlg::SetSpeedPosition(int position) {
    ::SendDlgItemMessageW(Handle(), IDC_SPEED, TBM_SETPOS, TRUE, position);
}

bool CPellaraDlg::SelectedRecordPath(std::wstring& path) const {
    int selected = library_.FirstSelectedRecord();
    if (selected < 0) {
        return false;
    }
    path = library_.RecordPath(selected);
    return true;
}

void CPellaraDlg::SelectRecordsWithPath(const std::wstring& path) { library_.SelectRecordsWithPath(path); }

void CPellaraDlg::UpdateRepeatModeControls() {
    ::EnableWindow(Item(IDC_REPEAT_COUNT), IsChecked(IDC_REPEAT_TIMES));
    bool forTime = IsChecked(IDC_REPEAT_FOR);
    ::EnableWindow(Item(IDC_REPEAT_DURATION), forTime);
    ::EnableWindow(Item(IDC_DURATION_UNIT), forTime);
    ::InvalidateRect(Item(IDC_REPEAT_COUNT_SPIN), nullptr, TRUE);
    ::InvalidateRect(Item(IDC_REPEAT_DURATION_SPIN), nullptr, TRUE);
}

void CPellaraDlg::UpdateDelayControls() {
    bool delay = IsChecked(IDC_DELAY);
    for (int id : {IDC_DELAY_HOURS, IDC_DELAY_MINUTES, IDC_DELAY_SECONDS, IDC_RANDOM_DELAY}) {
        ::EnableWindow(Item(id), delay);
    }
    for (int id : {IDC_DELAY_HOURS_SPIN, IDC_DELAY_MINUTES_SPIN, IDC_DELAY_SECONDS_SPIN}) {
        ::InvalidateRect(Item(id), nullptr, TRUE);
    }
}
