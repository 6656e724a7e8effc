#pragma once
// The event editor: a resizable window over one record, with its events in a virtual list (the
// list asks for the texts of the rows it shows, so a million events open at once), a picture of
// its mouse path beside it, and the status bar with the count and the length. Every edit of the
// selected events can be taken back (Ctrl+Z) and made again (Ctrl+Y); Save writes the record's
// file, Save As a new one in the record directory, and closing with changes not saved asks first.

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "../app/KeyNames.h"
#include "../app/ProductProfile.h"
#include "../controls/PathView.h"
#include "../engine/EditOperations.h"
#include "../win/Dialog.h"
#include "EventEditorModel.h"

class CEventEditorDlg final : public Dialog {
public:
    CEventEditorDlg(std::wstring path, std::wstring name, EventEditorModel model, std::wstring recordDirectory,
                    const ProductProfile& profile, StopHotkeyKeys stopHotkey);

    // Where the record is once the window has closed, and whether Save As put it there.
    const std::wstring& Path() const { return path_; }
    bool SavedAs() const { return savedAs_; }

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnClose() override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    void InitList();
    void CreateStatusBar();
    void LayOut();
    void OnGetItemText(NMLVDISPINFOW& info) const;
    void OnListKey(WORD key);
    void UpdateMenu(HMENU menu) const;

    // The selected events as ranges, read from the list.
    std::vector<EventRange> SelectedRanges() const;
    EventSelection Selection() const;
    // The selection, or after telling the user nothing when there is none.
    bool SelectionOrExplain(EventSelection& selection) const;
    // The selection, or every event when none is selected.
    EventSelection SelectionOrAll() const;
    // A number from the user; false when cancelled.
    bool AskNumber(const wchar_t* prompt, const std::wstring& initial, float maximum, double& value);

    void OnDelete();
    void OnSetDelay();
    void OnScaleDelays();
    void OnInsertWait();
    void OnLimitIdleTime();
    void OnSimplifyPath();
    void OnTrimStopKeys();
    void OnUndo();
    void OnRedo();
    void SelectAll();
    bool Save();
    bool SaveAs();
    void CloseAskingToSave();

    void ApplyEdit(EventEdit edit);
    // Shows the events as they are now; the selection goes when the number of events changed.
    void ShowChangedEvents(std::size_t countBefore);
    void ShowStatus();
    void ShowCaption();

    std::wstring path_;
    std::wstring name_;
    EventEditorModel model_;
    std::wstring recordDirectory_;
    const ProductProfile& profile_;
    StopHotkeyKeys stopHotkey_;
    LayoutKeyNames keyNames_;
    bool savedAs_ = false;
    HWND list_ = nullptr;
    HWND statusBar_ = nullptr;
    CPathView pathView_;
};
