#pragma once
// The main dialog: the program's only top-level window, holding the repeat options, the record
// list and the menu. Recordings and repeat runs run inside its command handlers and reach the
// user through it; the program ends when it closes.

#include <memory>

#include "../app/ProgramContext.h"
#include "../app/RepeatOptions.h"
#include "../app/SettingsStore.h"
#include "../controls/HeaderCtrlCl.h"
#include "../controls/MenuEx.h"
#include "../controls/NumEdit.h"
#include "../engine/EngineBusy.h"
#include "../engine/EngineWindows.h"
#include "../engine/Recorder.h"
#include "../engine/RepeatDriver.h"
#include "../win/Dialog.h"
#include "../win/FolderWatch.h"
#include "../win/Handles.h"
#include "ProgDlg.h"
#include "RecordLibrary.h"
#include "StopWnd.h"

struct ProductProfile;

class CPellaraDlg final : public Dialog, private EngineWindows {
public:
    CPellaraDlg(ProgramContext& context, SettingsStore& settings, Platform& platform);

private:
    // Messages and commands.
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnClose() override;
    bool OnHotKey(int id) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnSysCommand(WPARAM command) override;
    bool OnMeasureItem(int id, MEASUREITEMSTRUCT& item) override;
    bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
    void OnDpiChanged(int dpi) override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnDestroy() override;
    bool OnRecordListKey(WORD key);
    void OnContextMenu(HWND window, LPARAM position);
    void WatchRecordDirectory();

    void SetIcons(int dpi);
    void AddAboutToSystemMenu();
    void InitRepeatControls();
    void AttachMenu();
    void SetMenuImages(int dpi);
    void OnRepeatCommand();
    void RepeatSelectedRecord();
    void OnOptions();
    void OnEditEvents();
    void OnUpdate();
    void StartPellara();
    void OpenHelpPage();
    std::wstring ItemText(int id) const;
    bool IsChecked(int id) const;

    // EngineWindows: what a recording or a repeat run does with the program's windows.
    MessageAnswer Show(const std::wstring& text, MessageButtons buttons, MessageIcon icon) override;
    void HideMainDialog() override;
    void ShowMainDialogMinimizedNoActivate() override;
    void BringMainDialogBack(bool topmostToggle) override;
    void FocusRecordList() override;
    void CloseMainDialog() override;
    void PostCloseMainDialog() override;
    void ExitProcess(int exitCode) override;
    int RecordCount() override;
    int FirstSelectedRecord() override;
    std::wstring RecordPath(int index) override;
    void AddOrSelectRecord(const std::wstring& path) override;
    RepeatControls ReadRepeatControls() override;
    void SaveRepeatOptions() override;
    bool MoveNoStop() override;
    bool NoProgressWindow() override;
    bool UserControlTip() override;
    FollowWindowsSettings FollowWindows() override;
    std::wstring PauseHotkeyText() override;
    KeyCombo StopRecordHotkey() override;
    KeyCombo StopRepeatHotkey() override;
    KeyCombo PauseRepeatHotkey() override;
    std::wstring RecordDirectory() override;
    void CreateRecordDirectory() override;
    void CreateStopWindow() override;
    void DestroyStopWindow() override;
    bool RunSaveDialog(std::wstring& name, std::wstring& description) override;
    bool ChooseSaveLocation(std::wstring& path) override;
    void CreateProgressWindow(ProgressWindowShow show, bool registerHotkeys) override;
    void DestroyProgressWindow() override;
    void SetProgressRange(std::uint32_t total) override;
    void SetProgressPosition(std::uint32_t position) override;
    void SetStatusText(const std::wstring& text) override;
    std::wstring StatusText() override;
    void ShowStopTip() override;
    bool RunShutdownCountdown() override;

    // The repeat-option controls: the live copy of the repeat options, handed out and taken as values.
    void ShowRepeatFields(const RepeatControls& fields);
    void ShowRepeatOptions(const RepeatOptions& options, bool addRecord);
    RepeatOptions CurrentRepeatOptions();
    void UpdateRepeatModeControls();
    void UpdateDelayControls();

    ProgramContext& context_;
    SettingsStore& settings_;
    const ProductProfile& profile_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
    CMenuEx menu_;  // owns the menu's image list
    bool optionsOpen_ = false;  // OptionsOpen: the start hotkeys wait while the Options dialog is up
    bool editorOpen_ = false;   // no recording or repeat starts while a record is being edited
    // A numeric edit and the spin that steps it.
    struct NumericField {
        CNumEdit edit;
        CNumSpinCtrl spin;
    };
    NumericField repeatCount_;
    NumericField repeatDuration_;
    NumericField delayHours_;
    NumericField delayMinutes_;
    NumericField delaySeconds_;
    CHeaderCtrlCl recordListHeader_;
    RecordLibrary library_;
    FolderWatch recordDirectoryWatch_;  // the list follows files coming and going
    EngineBusy busy_;
    Recorder recorder_;
    RepeatDriver driver_;
    std::unique_ptr<CStopWnd> stopWindow_;
    std::unique_ptr<CProgDlg> progressWindow_;
};
