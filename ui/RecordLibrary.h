#pragma once
// The record list of the main dialog and the commands that manage the records in it. The list is
// the only index of records: one item per record file, its name in column 0 and its full path,
// the record's identity, in column 1. Items are kept in the order they were added.

#include <windows.h>

#include <string>
#include <vector>

#include "../app/ProductProfile.h"
#include "../app/ProgramContext.h"
#include "../engine/EditOperations.h"
#include "../win/SubclassedControl.h"

// The record list asks its dialog for Enter, so that Enter on a record repeats it (LVN_KEYDOWN)
// instead of pressing the dialog's default button.
class RecordListView final : public SubclassedControl {
public:
    void Attach(HWND list) { Subclass(list); }

private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

// The commands of the record list's context menu.
struct RecordMenuCommands {
    int repeat;
    int edit;
    int remove;
    int showInFolder;
};

class RecordLibrary {
public:
    // The record directory is read from the context each time, so a new one applies at once.
    RecordLibrary(const ProgramContext& context, const ProductProfile& profile);
    RecordLibrary(const RecordLibrary&) = delete;
    RecordLibrary& operator=(const RecordLibrary&) = delete;

    // Takes the main dialog's list view: full-row selection and the two columns. The list's
    // parent owns the dialogs and questions of the commands below.
    void Attach(HWND list);

    // Lists the program's record files in the record directory, and selects the first one.
    void ScanRecordDirectory();
    // Brings the list up to date with the record directory, keeping the selection and the records
    // opened from elsewhere: files that came are added, records whose file went are removed.
    void RefreshFromDirectory();
    // Selects the record with this path (letter case aside), adding it first if it is not listed.
    void AddOrSelectRecord(const std::wstring& path);
    // Selects every record with this path (letter case aside) and shows it: the record last repeated.
    void SelectRecordsWithPath(const std::wstring& path);

    // File > Open, Edit > Edit Record, Edit > Delete Record.
    void OpenRecord();
    void EditRecord();
    void DeleteRecord();
    // Opens Explorer on the selected record's folder with the record selected.
    void ShowInFolder();
    // The context menu at a screen point (from the keyboard: -1, -1, under the selected record).
    // The chosen command, or 0.
    int ChooseFromContextMenu(POINT screen, const RecordMenuCommands& commands);
    // Edit > Edit Events: the selected record's events in the editor. A record the editor saved
    // under another name is listed and selected after it closed.
    void EditEvents(const StopHotkeyKeys& stopHotkey);

    // The open-file dialog for the program's records; false when the user chose none.
    bool ChooseRecordFile(HWND owner, std::wstring& path) const;
    // The save dialog for a new recording; false when cancelled.
    bool RunSaveDialog(std::wstring& name, std::wstring& description);
    // The system's save-file dialog for a recording that could not be written at path, opened
    // in path's folder with its file name; false when cancelled.
    bool ChooseSaveLocation(std::wstring& path) const;

    int RecordCount() const;
    int FirstSelectedRecord() const;  // -1 when none is selected
    std::wstring RecordName(int index) const;
    std::wstring RecordPath(int index) const;

private:
    std::vector<std::wstring> ListedPaths() const;
    void AppendRecord(const std::wstring& name, const std::wstring& path);
    void SetRecord(int index, const std::wstring& name, const std::wstring& path);
    void SelectRecord(int index);
    void RemoveRecordItem(int index);
    // The selected record's index, or -1 after telling the user that there is none.
    int SelectedRecordOrExplain(const wchar_t* noSelectionText);
    void EditRecordAt(int index);
    void EditEventsAt(int index, const StopHotkeyKeys& stopHotkey);
    HWND Owner() const { return ::GetParent(list_); }

    const ProgramContext& context_;
    const ProductProfile& profile_;
    HWND list_ = nullptr;
    RecordListView listView_;
};
