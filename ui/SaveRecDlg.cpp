/*
 * Runs the save dialog: it fills the name and description edits from the public fields, and in
 * rename mode it puts the focus on the description. On OK, the typed name is checked by
 * MayTakeName. That check first tests the name itself, then judges the record file path it would
 * make in the record directory. Only an accepted name copies both texts back into name and
 * description and ends the dialog with IDOK. A refused name puts the focus back on the name edit,
 * and the dialog stays open.
 */
#include "SaveRecDlg.h"

#include "../app/RecordNames.h"
#include "../engine/FileStore.h"
#include "../engine/RecordPath.h"
#include "../engine/TextFormat.h"
#include "../app/AppMessageBox.h"
#include "resource.h"

namespace {

constexpr wchar_t kEmptyNameText[] = L"Please input a Record Name.";
constexpr wchar_t kNotAFileNameText[] =
    L"'%s' can not be a record name: a file name can not hold it.\n"
    L"A record name must not contain any of \\ / : * ? \" < > |, must not end with a dot or a space, "
    L"and must not be a device name such as CON or NUL.";
constexpr wchar_t kRenameRefusedText[] =
    L"Can not rename the record to '%s': A record with the name you specified already exist.\n"
    L"Please specify a different name.";
constexpr wchar_t kOverwriteText[] = L"Record file '%s' already exists, do you want to overwrite it?";

std::wstring WindowText(HWND window) {
    // The buffer has room for the terminator, and it is cut to the count that GetWindowTextW
    // really copied. For example, "abc" gets a buffer of 4 and ends with size 3.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

CSaveRecDlg::CSaveRecDlg(const std::wstring& recordDirectory, const ProductProfile& profile)
    : Dialog(IDD_SAVE_RECORD), recordDirectory_(recordDirectory), profile_(profile) {}

bool CSaveRecDlg::OnInitDialog() {
    ::SetDlgItemTextW(Handle(), IDC_RECORD_NAME, name.c_str());
    ::SetDlgItemTextW(Handle(), IDC_RECORD_DESCRIPTION, description.c_str());
    if (!RenameMode) {
        return false;  // the dialog focuses the name edit, its first tab stop, and selects its text
    }
    // Editing: most often it is the description that changes.
    HWND descriptionEdit = Item(IDC_RECORD_DESCRIPTION);
    ::SendMessageW(descriptionEdit, EM_SETSEL, 0, -1);
    ::SendMessageW(descriptionEdit, EM_SCROLLCARET, 0, 0);
    ::SetFocus(descriptionEdit);
    return true;
}

bool CSaveRecDlg::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

void CSaveRecDlg::OnOK() {
    std::wstring typedName = WindowText(Item(IDC_RECORD_NAME));
    // The name and description fields keep their incoming values until a name is accepted, so a
    // cancelled dialog leaves them as the caller set them.
    if (!MayTakeName(typedName)) {
        ::SetFocus(Item(IDC_RECORD_NAME));
        return;
    }
    name = typedName;
    description = WindowText(Item(IDC_RECORD_DESCRIPTION));
    EndDialog(IDOK);
}

bool CSaveRecDlg::MayTakeName(const std::wstring& typedName) {
    // An empty or unusable name returns here, before RecordPath ever sees it.
    switch (CheckRecordName(typedName)) {
    case RecordNameProblem::Empty:
        AppMessageBox(kEmptyNameText);
        return false;
    case RecordNameProblem::NotAFileName:
        AppMessageBox(FormatText(kNotAFileNameText, {typedName}));
        return false;
    case RecordNameProblem::None:
        break;
    }
    std::wstring path = RecordPath(recordDirectory_, typedName, profile_.recordFormat);
    SaveMode mode{RenameMode, oldPath, profile_.renameMayKeepOwnName};
    // The verdict depends on whether the file exists and on the rename mode. An overwrite is taken
    // only when the user answers Yes.
    switch (JudgeSaveTarget(mode, path, FileExists(path))) {
    case SaveTargetVerdict::Accept:
        return true;
    case SaveTargetVerdict::AskOverwrite:
        return AppMessageBox(FormatText(kOverwriteText, {path}), MB_YESNO) == IDYES;
    case SaveTargetVerdict::RefuseRename:
        AppMessageBox(FormatText(kRenameRefusedText, {typedName}));
        return false;
    }
    // Reached only for a verdict outside the three handled values, which counts as a refusal.
    return false;
}
