#include "RecordLibrary.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>

#include "../app/AppMessageBox.h"
#include "../app/RecordNames.h"
#include "../app/Startup.h"
#include "../engine/FileStore.h"
#include "../engine/RecordPath.h"
#include "../engine/TextFormat.h"
#include "../win/Handles.h"
#include "../win/MessageBox.h"
#include "EventEditorDlg.h"
#include "SaveRecDlg.h"

namespace {

constexpr wchar_t kNoRecordText[] = L"There is no Record, please click 'Record' to create a Record first.";
constexpr wchar_t kSelectToEditText[] = L"Please select the Record you want to edit.";
constexpr wchar_t kSelectToEditEventsText[] = L"Please select the Record whose events you want to edit.";
constexpr wchar_t kSelectToDeleteText[] = L"Please select the Record you want to delete.";
constexpr wchar_t kConfirmDeleteText[] = L"Do you really want to delete the file: '%s'?";
constexpr wchar_t kCannotDeleteText[] = L"Can not delete the file: '%s'\n%s";
constexpr double kNameColumnShare = 0.25;

struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle h) { return h != INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { ::FindClose(h); }
};
using UniqueFind = UniqueResource<FindHandleTraits>;

// The volume and index that name a file whatever path leads to it.
bool ReadFileIdentity(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& identity) {
    UniqueFile file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file && ::GetFileInformationByHandle(file.Get(), &identity);
}

// The edited record goes to disk through the record writer, which tells the user of a failure.
class EditedRecordFilesOnDisk final : public EditedRecordFiles {
public:
    EditedRecordFilesOnDisk(const std::wstring& description, const EventList& events, const ExtraChunks& extras,
                            const RecordFormat& format)
        : description_(description), events_(events), extras_(extras), format_(format) {}

    bool Write(const std::wstring& path) override {
        AppMessageSink messages;
        return WriteRecordFile(path, description_, events_, extras_, format_, messages) != 0;
    }

    // Two paths name different files only when both files are there and known apart: when in
    // doubt the old file stays, as a spare copy is better than a lost record.
    bool IsSameFile(const std::wstring& a, const std::wstring& b) override {
        BY_HANDLE_FILE_INFORMATION first;
        BY_HANDLE_FILE_INFORMATION second;
        if (SameRecordPath(a, b) || !ReadFileIdentity(a, first) || !ReadFileIdentity(b, second)) {
            return true;
        }
        return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
               first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
    }

    void Remove(const std::wstring& path) override { ::DeleteFileW(path.c_str()); }

private:
    const std::wstring& description_;
    const EventList& events_;
    const ExtraChunks& extras_;
    const RecordFormat& format_;
};

void InsertColumn(HWND list, int index, const wchar_t* title, int width) {
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    column.cx = width;
    column.pszText = const_cast<wchar_t*>(title);
    ::SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

std::wstring ItemText(HWND list, int index, int column) {
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        LVITEMW item = {};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        auto length = static_cast<size_t>(
            ::SendMessageW(list, LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item)));
        if (length + 1 < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(text.size() * 2);  // the text may have been cut: ask again with more room
    }
}

void SetItemText(HWND list, int index, int column, const std::wstring& text) {
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    ::SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

bool RecordListView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if (message != WM_GETDLGCODE || key == nullptr || key->message != WM_KEYDOWN || wParam != VK_RETURN) {
        return false;
    }
    result = DefaultHandling(message, wParam, lParam) | DLGC_WANTALLKEYS;
    return true;
}

RecordLibrary::RecordLibrary(const ProgramContext& context, const ProductProfile& profile)
    : context_(context), profile_(profile) {}

void RecordLibrary::Attach(HWND list) {
    list_ = list;
    listView_.Attach(list);
    ::SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client = {};
    ::GetClientRect(list_, &client);
    double width = client.right - client.left;
    InsertColumn(list_, 0, L"Record Name", static_cast<int>(width * kNameColumnShare));
    InsertColumn(list_, 1, L"Record Location", static_cast<int>(width * profile_.recordLocationColumnShare));
}

void RecordLibrary::ScanRecordDirectory() {
    ::SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    const std::wstring& directory = context_.recordDirectory;
    WIN32_FIND_DATAW entry;
    UniqueFind search(::FindFirstFileW(RecordSearchPattern(directory, profile_.recordFormat).c_str(), &entry));
    for (bool found = bool(search); found; found = ::FindNextFileW(search.Get(), &entry)) {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            AppendRecord(RecordNameOfPath(entry.cFileName), directory + L'\\' + entry.cFileName);
        }
    }
    if (RecordCount() > 0) {
        SelectRecord(0);
        ::SetFocus(list_);
    }
}

void RecordLibrary::RefreshFromDirectory() {
    const std::wstring& directory = context_.recordDirectory;
    for (int index = RecordCount() - 1; index >= 0; --index) {
        std::wstring path = RecordPath(index);
        bool inDirectory = SameRecordPath(path.substr(0, path.find_last_of(L'\\')), directory);
        if (inDirectory && ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            RemoveRecordItem(index);
        }
    }
    std::vector<std::wstring> listed = ListedPaths();
    WIN32_FIND_DATAW entry;
    UniqueFind search(::FindFirstFileW(RecordSearchPattern(directory, profile_.recordFormat).c_str(), &entry));
    for (bool found = bool(search); found; found = ::FindNextFileW(search.Get(), &entry)) {
        std::wstring path = directory + L'\\' + entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && FindRecordPath(listed, path) < 0) {
            AppendRecord(RecordNameOfPath(entry.cFileName), path);
        }
    }
    if (FirstSelectedRecord() < 0 && RecordCount() > 0) {
        SelectRecord(0);
    }
}

void RecordLibrary::AddOrSelectRecord(const std::wstring& path) {
    int index = FindRecordPath(ListedPaths(), path);
    if (index < 0) {
        AppendRecord(RecordNameOfPath(path), path);
        index = RecordCount() - 1;
        SelectRecord(index);
        ::SendMessageW(list_, LVM_ENSUREVISIBLE, index, FALSE);
    } else {
        SelectRecord(index);
    }
    ::SetFocus(list_);
}

void RecordLibrary::SelectRecordsWithPath(const std::wstring& path) {
    std::vector<std::wstring> paths = ListedPaths();
    for (int index = 0; index < static_cast<int>(paths.size()); ++index) {
        if (SameRecordPath(paths[index], path)) {
            SelectRecord(index);
            ::SendMessageW(list_, LVM_ENSUREVISIBLE, index, FALSE);
        }
    }
    ::SetFocus(list_);
}

// The file stays where it is; it is listed with its own path until the list is next rebuilt.
void RecordLibrary::OpenRecord() {
    std::wstring path;
    if (ChooseRecordFile(Owner(), path)) {
        AddOrSelectRecord(path);
    }
}

bool RecordLibrary::ChooseRecordFile(HWND owner, std::wstring& path) const {
    std::wstring filter = RecordFileFilter(profile_.recordFilterName, profile_.recordFormat);
    wchar_t chosen[MAX_PATH] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = L"Open File";
    dialog.lpstrInitialDir = context_.recordDirectory.c_str();
    // Records are only read here: a read-only box would offer a choice that changes nothing. The
    // program's current directory stays its own folder, which relative paths are taken from.
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&dialog)) {
        return false;
    }
    path = chosen;
    return true;
}

bool RecordLibrary::ChooseSaveLocation(std::wstring& path) const {
    std::wstring filter = RecordFileFilter(profile_.recordFilterName, profile_.recordFormat);
    std::size_t separator = path.find_last_of(L"\\/");
    std::wstring folder = separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
    std::wstring chosen = path.substr(separator == std::wstring::npos ? 0 : separator + 1);
    chosen.resize(std::max<std::size_t>(chosen.size() + 1, MAX_PATH), L'\0');
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Owner();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = static_cast<DWORD>(chosen.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = L"Save Record As";
    dialog.lpstrDefExt = profile_.recordFormat.extension;
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
    if (!::GetSaveFileNameW(&dialog)) {
        return false;
    }
    path = chosen.c_str();
    return true;
}

void RecordLibrary::EditRecord() {
    int index = SelectedRecordOrExplain(kSelectToEditText);
    if (index >= 0) {
        EditRecordAt(index);
    }
    ::SetFocus(list_);
}

// The record moves into the record directory under the name typed, also one opened from elsewhere.
void RecordLibrary::EditRecordAt(int index) {
    std::wstring oldPath = RecordPath(index);
    std::wstring description;
    EventList events;
    ExtraChunks extras;  // the press windows and what a later version added: a new name keeps them
    std::wstring error;
    if (!ReadRecordFile(oldPath, profile_.recordFormat, description, events, extras, error)) {
        AppMessageBox(error);
        return;
    }
    CSaveRecDlg dialog(context_.recordDirectory, profile_);
    dialog.name = RecordName(index);
    dialog.description = description;
    dialog.RenameMode = true;
    dialog.oldPath = oldPath;
    if (dialog.DoModal(Owner()) != IDOK) {
        return;
    }
    std::wstring newPath = ::RecordPath(context_.recordDirectory, dialog.name, profile_.recordFormat);
    CreateDirectoryPath(context_.recordDirectory);
    EditedRecordFilesOnDisk files(dialog.description, events, extras, profile_.recordFormat);
    if (MoveEditedRecord(oldPath, newPath, files)) {
        SetRecord(index, dialog.name, newPath);
    }
}

void RecordLibrary::EditEvents(const StopHotkeyKeys& stopHotkey) {
    int index = SelectedRecordOrExplain(kSelectToEditEventsText);
    if (index >= 0) {
        EditEventsAt(index, stopHotkey);
    }
    ::SetFocus(list_);
}

void RecordLibrary::EditEventsAt(int index, const StopHotkeyKeys& stopHotkey) {
    std::wstring path = RecordPath(index);
    std::wstring description;
    EventList events;
    ExtraChunks extras;
    std::wstring error;
    if (!ReadRecordFile(path, profile_.recordFormat, description, events, extras, error)) {
        AppMessageBox(error);
        return;
    }
    CEventEditorDlg editor(path, RecordName(index),
                           EventEditorModel(std::move(description), std::move(events), std::move(extras)),
                           context_.recordDirectory, profile_, stopHotkey);
    editor.DoModal(Owner());
    if (editor.SavedAs()) {
        AddOrSelectRecord(editor.Path());
    }
}

// A file that is there still after the deletion keeps its row, and the user is told why.
void RecordLibrary::DeleteRecord() {
    int index = SelectedRecordOrExplain(kSelectToDeleteText);
    if (index >= 0) {
        std::wstring path = RecordPath(index);
        if (AppMessageBox(FormatText(kConfirmDeleteText, {path}), MB_YESNO) == IDYES) {
            bool deleted = ::DeleteFileW(path.c_str());
            DWORD error = ::GetLastError();
            if (deleted || !FileExists(path)) {
                RemoveRecordItem(index);
            } else {
                AppMessageBox(FormatText(kCannotDeleteText, {path, SystemErrorText(error)}));
            }
        }
    }
    ::SetFocus(list_);
}

// The record that took the removed one's place is selected, or the last when it was the last.
void RecordLibrary::RemoveRecordItem(int index) {
    bool wasSelected = index == FirstSelectedRecord();
    ::SendMessageW(list_, LVM_DELETEITEM, index, 0);
    int count = RecordCount();
    if (wasSelected && count > 0) {
        int next = index < count ? index : count - 1;
        SelectRecord(next);
        ::SendMessageW(list_, LVM_ENSUREVISIBLE, next, FALSE);
    }
}

void RecordLibrary::ShowInFolder() {
    int index = FirstSelectedRecord();
    if (index < 0) {
        return;
    }
    std::wstring arguments = FormatText(L"/select,\"%s\"", {RecordPath(index)});
    ::ShellExecuteW(Owner(), L"open", L"explorer.exe", arguments.c_str(), nullptr, SW_SHOWNORMAL);
}

int RecordLibrary::ChooseFromContextMenu(POINT screen, const RecordMenuCommands& commands) {
    int index = FirstSelectedRecord();
    if (index < 0) {
        return 0;
    }
    if (screen.x == -1 && screen.y == -1) {
        RECT item = {LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list_, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
        screen = {item.left, item.bottom};
        ::ClientToScreen(list_, &screen);
    }
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, commands.repeat, L"&Repeat");
    ::AppendMenuW(menu, MF_STRING, commands.edit, L"&Edit Record");
    ::AppendMenuW(menu, MF_STRING, commands.remove, L"&Delete");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, commands.showInFolder, L"&Show in folder");
    ::SetMenuDefaultItem(menu, static_cast<UINT>(commands.repeat), FALSE);
    int chosen = static_cast<int>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                                                   Owner(), nullptr));
    ::DestroyMenu(menu);
    return chosen;
}

bool RecordLibrary::RunSaveDialog(std::wstring& name, std::wstring& description) {
    CSaveRecDlg dialog(context_.recordDirectory, profile_);
    dialog.name = name;
    dialog.description = description;
    if (dialog.DoModal(Owner()) != IDOK) {
        return false;
    }
    name = dialog.name;
    description = dialog.description;
    return true;
}

int RecordLibrary::RecordCount() const {
    return static_cast<int>(::SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
}

int RecordLibrary::FirstSelectedRecord() const {
    return static_cast<int>(::SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::wstring RecordLibrary::RecordName(int index) const { return ItemText(list_, index, 0); }

std::wstring RecordLibrary::RecordPath(int index) const { return ItemText(list_, index, 1); }

std::vector<std::wstring> RecordLibrary::ListedPaths() const {
    std::vector<std::wstring> paths;
    for (int index = 0, count = RecordCount(); index < count; ++index) {
        paths.push_back(RecordPath(index));
    }
    return paths;
}

void RecordLibrary::AppendRecord(const std::wstring& name, const std::wstring& path) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = RecordCount();
    item.pszText = const_cast<wchar_t*>(name.c_str());
    int index = static_cast<int>(::SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    SetItemText(list_, index, 1, path);
}

void RecordLibrary::SetRecord(int index, const std::wstring& name, const std::wstring& path) {
    SetItemText(list_, index, 0, name);
    SetItemText(list_, index, 1, path);
}

// The list allows one selection only, so this also clears the previous one.
void RecordLibrary::SelectRecord(int index) {
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list_, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

int RecordLibrary::SelectedRecordOrExplain(const wchar_t* noSelectionText) {
    if (RecordCount() == 0) {
        AppMessageBox(kNoRecordText, MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    int index = FirstSelectedRecord();
    if (index < 0) {
        AppMessageBox(noSelectionText);
    }
    return index;
}
