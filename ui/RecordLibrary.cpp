#include "RecordLibrary.h"

#include <commctrl.h>
#include <commdlg.h>

#include "../app/RecordNames.h"
#include "../app/Startup.h"
#include "../engine/RecordPath.h"
#include "../engine/TextFormat.h"
#include "../win/Handles.h"
#include "../win/MessageBox.h"
#include "SaveRecDlg.h"

namespace {

constexpr wchar_t kNoRecordText[] = L"There is no Record, please click 'Record' to create a Record first.";
constexpr wchar_t kSelectToEditText[] = L"Please select the Record you want to edit.";
constexpr wchar_t kSelectToDeleteText[] = L"Please select the Record you want to delete.";
constexpr wchar_t kConfirmDeleteText[] = L"Do you really want to delete the file: '%s'?";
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
    EditedRecordFilesOnDisk(const std::wstring& description, const EventList& events, const PressWindows& presses,
                            const RecordFormat& format)
        : description_(description), events_(events), presses_(presses), format_(format) {}

    bool Write(const std::wstring& path) override {
        AppMessageSink messages;
        return WriteRecordFile(path, description_, events_, presses_, format_, messages) != 0;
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
    const PressWindows& presses_;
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

RecordLibrary::RecordLibrary(const ProgramContext& context, const ProductProfile& profile)
    : context_(context), profile_(profile) {}

void RecordLibrary::Attach(HWND list) {
    list_ = list;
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
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!::GetOpenFileNameW(&dialog)) {
        return false;
    }
    path = chosen;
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
    PressWindows presses;
    std::wstring error;
    if (!ReadRecordFile(oldPath, profile_.recordFormat, description, events, presses, error)) {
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
    EditedRecordFilesOnDisk files(dialog.description, events, presses, profile_.recordFormat);
    if (MoveEditedRecord(oldPath, newPath, files)) {
        SetRecord(index, dialog.name, newPath);
    }
}

// The item goes whether or not the file could be deleted; a file that stayed comes back at the
// next rebuild.
void RecordLibrary::DeleteRecord() {
    int index = SelectedRecordOrExplain(kSelectToDeleteText);
    if (index >= 0) {
        std::wstring path = RecordPath(index);
        if (AppMessageBox(FormatText(kConfirmDeleteText, {path}), MB_YESNO) == IDYES) {
            ::DeleteFileW(path.c_str());
            ::SendMessageW(list_, LVM_DELETEITEM, index, 0);
        }
    }
    ::SetFocus(list_);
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
