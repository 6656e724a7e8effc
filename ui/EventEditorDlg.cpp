/*
 * Drives the event editor window over an EventEditorModel. The list view only holds a row count
 * and asks for each cell's text, which the model supplies. Each command reads the selection from
 * the list as index ranges, asks for a number where one is needed, builds an EventEdit from the
 * engine's operations and hands it to the model, which keeps undo and redo. After any change,
 * ShowChangedEvents brings the list, the path picture, the status bar and the caption back in line
 * with the model.
 */
#include "EventEditorDlg.h"

#include <commctrl.h>

#include <cmath>
#include <utility>

#include "../app/Startup.h"
#include "../controls/DpiScale.h"
#include "../controls/PathGeometry.h"
#include "../controls/WindowDpi.h"
#include "../engine/RecordPath.h"
#include "../engine/TextFormat.h"
#include "../app/AppMessageBox.h"
#include "NumberDlg.h"
#include "SaveRecDlg.h"
#include "resource.h"

namespace {

// Every selection change restarts this timer, since SetTimer with the same id resets it. The path
// picture therefore gets the selection only after changes pause for the settle time.
constexpr UINT_PTR kSelectionTimer = 1;
constexpr UINT kSelectionSettleMs = 100;  // a drag over many rows redraws the path once
// InitList indexes this by column position, so it needs at least as many entries as kEventColumns.
constexpr int kColumnWidths[] = {55, 70, 60, 75, 90, 50};  // at 96 DPI, in the order of kEventColumns
// The smallest tracking size at 96 DPI; WM_GETMINMAXINFO scales it to the window's DPI.
constexpr int kMinimumWidth = 560;
constexpr int kMinimumHeight = 320;
// 4294967 s is 4294967000 ms, which stays under 4294967295, so Milliseconds never overflows the
// 32-bit delay.
constexpr float kLongestDelaySeconds = 4294967.0f;  // a delay holds up to 2^32 - 1 ms
constexpr float kLargestFactor = 1000.0f;
constexpr float kLargestTolerance = 10000.0f;

constexpr wchar_t kCaptionText[] = L"Edit Events - %s%s";
constexpr wchar_t kSelectEventsText[] = L"Please select the events first.";
constexpr wchar_t kSelectEventText[] = L"Please select the event after which to wait.";
constexpr wchar_t kNoStopKeysText[] = L"The record does not end with key presses of the stop hotkey.";
constexpr wchar_t kSaveChangesText[] = L"Do you want to save the changes to the record '%s'?";

// Rounds to the nearest millisecond: 2.5004 s becomes 2500.4 and then 2500. The dialogs keep
// seconds between 0 and the limits above, so the cast fits.
std::uint32_t Milliseconds(double seconds) { return static_cast<std::uint32_t>(std::llround(seconds * 1000)); }

std::wstring SecondsText(std::uint32_t milliseconds) {
    // The thousandths are zero-padded: 1050 ms shows as 1.050 and 7 ms as 0.007.
    return FormatText(L"%u.%03u", {milliseconds / 1000, milliseconds % 1000});
}

}  // namespace

// profile_ keeps only a reference, so the profile passed in must outlive the dialog.
CEventEditorDlg::CEventEditorDlg(std::wstring path, std::wstring name, EventEditorModel model,
                                 std::wstring recordDirectory, const ProductProfile& profile, StopHotkeyKeys stopHotkey)
    : Dialog(IDD_EVENT_EDITOR),
      path_(std::move(path)),
      name_(std::move(name)),
      model_(std::move(model)),
      recordDirectory_(std::move(recordDirectory)),
      profile_(profile),
      stopHotkey_(stopHotkey) {}

// The list and status bar must exist before LayOut, which measures the status bar to place the
// list and the picture.
bool CEventEditorDlg::OnInitDialog() {
    list_ = Item(IDC_EVENT_LIST);
    InitList();
    CreateStatusBar();
    pathView_.Attach(Item(IDC_EVENT_PATH));
    // The path view gets a pointer into the model's events plus the primary screen's width and
    // height. ShowChangedEvents passes them again after every change.
    pathView_.SetEvents(&model_.Events(), ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    // When the profile's engine has no keyboard support, the trim-stop-keys command is removed
    // from the menu.
    if (!profile_.engine.keyboard) {
        ::DeleteMenu(::GetMenu(Handle()), IDM_EVENTS_TRIM_STOP_KEYS, MF_BYCOMMAND);
    }
    LayOut();
    ShowStatus();
    ShowCaption();
    ::SetFocus(list_);
    return true;
}

// The extended style uses the same mask and value, so both bits are set and the other extended
// styles are left alone.
void CEventEditorDlg::InitList() {
    ::SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
                   LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    int dpi = WindowDpi(Handle());
    for (std::size_t i = 0; i < std::size(kEventColumns); ++i) {
        LVCOLUMNW column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        // The first column is left-aligned and the others right-aligned.
        column.fmt = i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
        column.cx = ScaleForDpi(kColumnWidths[i], dpi);
        // LVCOLUMNW's text field is not const, but inserting a column only reads it.
        column.pszText = const_cast<wchar_t*>(EventColumnTitle(kEventColumns[i]));
        ::SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    ::SendMessageW(list_, LVM_SETITEMCOUNT, model_.Events().size(), LVSICF_NOINVALIDATEALL);
}

void CEventEditorDlg::CreateStatusBar() {
    statusBar_ = ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                                   Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_EVENT_STATUS)),
                                   ::GetModuleHandleW(nullptr), nullptr);
}

// The status bar is resized first so that its height is known. The client rectangle starts at 0,0,
// so its right and bottom give the width and height.
void CEventEditorDlg::LayOut() {
    ::SendMessageW(statusBar_, WM_SIZE, 0, 0);  // the status bar places itself at the bottom
    RECT status = {}, client = {};
    ::GetWindowRect(statusBar_, &status);
    ::GetClientRect(Handle(), &client);
    EditorLayout layout = LayOutEditor(client.right, client.bottom, status.bottom - status.top, WindowDpi(Handle()));
    auto place = [](HWND window, const ScreenRect& rect) {
        ::MoveWindow(window, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    };
    place(list_, layout.list);
    place(pathView_.Handle(), layout.picture);
}

bool CEventEditorDlg::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
    // Every resize lays the children out again from the new client size.
    case WM_SIZE:
        LayOut();
        result = 0;
        return true;
    case WM_GETMINMAXINFO: {
        int dpi = WindowDpi(Handle());
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
        limits.ptMinTrackSize = {ScaleForDpi(kMinimumWidth, dpi), ScaleForDpi(kMinimumHeight, dpi)};
        result = 0;
        return true;
    }
    // Undo and Redo are enabled or grayed each time a menu opens, so they match the model at that
    // moment.
    case WM_INITMENUPOPUP:
        UpdateMenu(reinterpret_cast<HMENU>(wParam));
        result = 0;
        return true;
    default:
        return false;
    }
}

void CEventEditorDlg::UpdateMenu(HMENU menu) const {
    ::EnableMenuItem(menu, IDM_EVENTS_UNDO, MF_BYCOMMAND | (model_.CanUndo() ? MF_ENABLED : MF_GRAYED));
    ::EnableMenuItem(menu, IDM_EVENTS_REDO, MF_BYCOMMAND | (model_.CanRedo() ? MF_ENABLED : MF_GRAYED));
}

bool CEventEditorDlg::OnNotify(const NMHDR& header, LRESULT& result) {
    // Only notifications from the event list are handled here; all others fall through to the
    // base.
    if (header.idFrom != IDC_EVENT_LIST) {
        return false;
    }
    result = 0;
    switch (header.code) {
    // The list stores no text, so every visible cell is requested here.
    case LVN_GETDISPINFOW:
        OnGetItemText(const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)));
        return true;
    case LVN_ITEMCHANGED:
    // LVN_ODSTATECHANGED reports a range change in an owner-data list, such as a shift-click or a
    // drag.
    case LVN_ODSTATECHANGED:
        ::SetTimer(Handle(), kSelectionTimer, kSelectionSettleMs, nullptr);
        return true;
    case LVN_KEYDOWN:
        OnListKey(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
        return true;
    default:
        return false;
    }
}

void CEventEditorDlg::OnGetItemText(NMLVDISPINFOW& info) const {
    LVITEMW& item = info.item;
    // Requests outside the model's rows or the known columns are ignored rather than indexed.
    bool knownCell = item.iItem >= 0 && static_cast<std::size_t>(item.iItem) < model_.Events().size() &&
                     item.iSubItem >= 0 && static_cast<std::size_t>(item.iSubItem) < std::size(kEventColumns);
    if ((item.mask & LVIF_TEXT) == 0 || !knownCell) {
        return;
    }
    std::wstring text = model_.CellText(static_cast<std::size_t>(item.iItem), kEventColumns[item.iSubItem], keyNames_);
    ::lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
}

// The list has the keyboard focus; its keys become the menu's commands once it has handled them.
void CEventEditorDlg::OnListKey(WORD key) {
    // GetKeyState is negative when the key's high bit is set, meaning Ctrl was down when this key
    // arrived.
    bool control = ::GetKeyState(VK_CONTROL) < 0;
    int command = 0;
    // Delete works with or without Ctrl; the letter keys need Ctrl.
    if (key == VK_DELETE) {
        command = IDM_EVENTS_DELETE;
    } else if (control) {
        switch (key) {
        case 'Z': command = IDM_EVENTS_UNDO; break;
        case 'Y': command = IDM_EVENTS_REDO; break;
        case 'A': command = IDM_EVENTS_SELECT_ALL; break;
        case 'S': command = IDM_EVENTS_SAVE; break;
        default: break;
        }
    }
    if (command != 0) {
        ::PostMessageW(Handle(), WM_COMMAND, command, 0);
    }
}

bool CEventEditorDlg::OnTimer(UINT_PTR id) {
    if (id != kSelectionTimer) {
        return false;
    }
    ::KillTimer(Handle(), kSelectionTimer);
    pathView_.SetSelection(SelectedRanges());
    return true;
}

bool CEventEditorDlg::OnCommand(int id, int, HWND) {
    switch (id) {
    case IDM_EVENTS_SAVE: Save(); return true;
    case IDM_EVENTS_SAVE_AS: SaveAs(); return true;
    case IDM_EVENTS_CLOSE:
    case IDCANCEL: CloseAskingToSave(); return true;
    // Swallowing IDOK keeps the Enter key from ending the dialog.
    case IDOK: return true;  // Enter does not close the editor
    case IDM_EVENTS_UNDO: OnUndo(); return true;
    case IDM_EVENTS_REDO: OnRedo(); return true;
    case IDM_EVENTS_DELETE: OnDelete(); return true;
    case IDM_EVENTS_SELECT_ALL: SelectAll(); return true;
    case IDM_EVENTS_SET_DELAY: OnSetDelay(); return true;
    case IDM_EVENTS_SCALE_DELAYS: OnScaleDelays(); return true;
    case IDM_EVENTS_INSERT_WAIT: OnInsertWait(); return true;
    case IDM_EVENTS_LIMIT_IDLE: OnLimitIdleTime(); return true;
    case IDM_EVENTS_SIMPLIFY: OnSimplifyPath(); return true;
    case IDM_EVENTS_TRIM_STOP_KEYS: OnTrimStopKeys(); return true;
    default: return false;
    }
}

bool CEventEditorDlg::OnClose() {
    CloseAskingToSave();
    return true;
}

// Walks the selected rows from index -1 with LVM_GETNEXTITEM and merges neighbours into ranges
// from the start to one past the end. For example, rows 2, 3, 4 and 7 give {2, 5} and {7, 8}.
std::vector<EventRange> CEventEditorDlg::SelectedRanges() const {
    std::vector<EventRange> ranges;
    auto count = static_cast<std::size_t>(::SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0));
    if (count == 0) {
        return ranges;
    }
    // When every row is selected, one range covers them all.
    if (count == model_.Events().size()) {
        ranges.push_back({0, count});  // Select All: no need to walk a million rows
        return ranges;
    }
    int index = -1;
    while ((index = static_cast<int>(::SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(index),
                                                    LVNI_SELECTED))) >= 0) {
        auto at = static_cast<std::size_t>(index);
        if (!ranges.empty() && ranges.back().end == at) {
            ranges.back().end = at + 1;
        } else {
            ranges.push_back({at, at + 1});
        }
    }
    return ranges;
}

EventSelection CEventEditorDlg::Selection() const {
    EventSelection selection;
    for (const EventRange& range : SelectedRanges()) {
        selection.Add(range);
    }
    return selection;
}

bool CEventEditorDlg::SelectionOrExplain(EventSelection& selection) const {
    selection = Selection();
    if (selection.Ranges().empty()) {
        AppMessageBox(kSelectEventsText, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

EventSelection CEventEditorDlg::SelectionOrAll() const {
    EventSelection selection = Selection();
    return selection.Ranges().empty() ? EventSelection::All(model_.Events().size()) : selection;
}

// The dialog limits the number to between 0 and maximum; value is written only when the user
// confirms.
bool CEventEditorDlg::AskNumber(const wchar_t* prompt, const std::wstring& initial, float maximum, double& value) {
    CNumberDlg dialog(L"Edit Events", prompt, initial, NumberRange{0.0f, maximum});
    if (dialog.DoModal(Handle()) != IDOK) {
        return false;
    }
    value = dialog.value;
    return true;
}

void CEventEditorDlg::OnDelete() {
    EventSelection selection;
    if (SelectionOrExplain(selection)) {
        ApplyEdit(DeleteEvents(model_.Events(), selection));
    }
}

void CEventEditorDlg::OnSetDelay() {
    EventSelection selection;
    double seconds = 0;
    // The prompt starts from the first selected event's delay: 1500 ms appears as 1.500.
    if (SelectionOrExplain(selection) &&
        AskNumber(L"Delay after each selected event, in seconds:",
                  SecondsText(model_.Events()[selection.Ranges().front().first].delay), kLongestDelaySeconds, seconds)) {
        ApplyEdit(SetDelays(model_.Events(), selection, Milliseconds(seconds)));
    }
}

// The factor starts at 1, so confirming without typing leaves the delays as they are; it is capped
// at 1000.
void CEventEditorDlg::OnScaleDelays() {
    double factor = 1;
    if (AskNumber(L"Multiply the delays of the selected events (or of all events) by:", L"1", kLargestFactor,
                  factor)) {
        ApplyEdit(ScaleDelays(model_.Events(), SelectionOrAll(), factor));
    }
}

void CEventEditorDlg::OnInsertWait() {
    EventSelection selection = Selection();
    if (selection.Ranges().empty()) {
        AppMessageBox(kSelectEventText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Only the first selected event is used; other selected rows are ignored. The prompt shows the
    // list's own index.
    std::size_t index = selection.Ranges().front().first;
    double seconds = 0;
    if (AskNumber(FormatText(L"Wait after event %u, in seconds:", {index}).c_str(), L"1", kLongestDelaySeconds,
                  seconds)) {
        ApplyEdit(InsertWait(model_.Events(), index, Milliseconds(seconds)));
    }
}

void CEventEditorDlg::OnLimitIdleTime() {
    double seconds = 0;
    // The longest idle time starts at 2 seconds and applies to the selection, or to every event
    // when nothing is selected.
    if (AskNumber(L"Longest wait between the selected events (or all events), in seconds:", L"2",
                  kLongestDelaySeconds, seconds)) {
        ApplyEdit(LimitDelays(model_.Events(), SelectionOrAll(), Milliseconds(seconds)));
    }
}

void CEventEditorDlg::OnSimplifyPath() {
    double pixels = 0;
    // The tolerance is in pixels and capped at 10000.
    if (AskNumber(L"Drop the moves of the selection (or of the record) that stay within this many pixels of a "
                  L"straight line:", L"2", kLargestTolerance, pixels)) {
        ApplyEdit(SimplifyPath(model_.Events(), SelectionOrAll(), pixels));
    }
}

void CEventEditorDlg::OnTrimStopKeys() {
    // The edit is computed before anything changes, so a record without stop-key presses gets an
    // explanation and nothing is applied.
    EventEdit edit = TrimStopHotkeyPresses(model_.Events(), stopHotkey_);
    if (edit.ChangesNothing()) {
        AppMessageBox(kNoStopKeysText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    ApplyEdit(std::move(edit));
}

void CEventEditorDlg::OnUndo() {
    // The count before the change lets ShowChangedEvents tell whether rows were added or removed.
    std::size_t before = model_.Events().size();
    if (model_.Undo()) {
        ShowChangedEvents(before);
    }
}

void CEventEditorDlg::OnRedo() {
    std::size_t before = model_.Events().size();
    if (model_.Redo()) {
        ShowChangedEvents(before);
    }
}

void CEventEditorDlg::SelectAll() {
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    ::SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

void CEventEditorDlg::ApplyEdit(EventEdit edit) {
    std::size_t before = model_.Events().size();
    // Apply's result decides whether anything is redrawn; when it returns false, the view stays as
    // it was.
    if (model_.Apply(std::move(edit))) {
        ShowChangedEvents(before);
    }
}

// When the count changes, the list gets the new count and every row is deselected (index -1 with
// an empty state). Otherwise the old indices would select different events. The list is repainted
// even when the count is unchanged, because cell texts may differ.
void CEventEditorDlg::ShowChangedEvents(std::size_t countBefore) {
    std::size_t count = model_.Events().size();
    if (count != countBefore) {
        ::SendMessageW(list_, LVM_SETITEMCOUNT, count, 0);
        LVITEMW item = {};
        item.stateMask = LVIS_SELECTED;
        ::SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    }
    ::InvalidateRect(list_, nullptr, FALSE);
    pathView_.SetEvents(&model_.Events(), ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    // The picture takes its selection from the list after that reset, so it is empty when the
    // count changed.
    pathView_.SetSelection(SelectedRanges());
    ShowStatus();
    ShowCaption();
}

void CEventEditorDlg::ShowStatus() {
    ::SendMessageW(statusBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(model_.StatusText().c_str()));
}

void CEventEditorDlg::ShowCaption() {
    // The name gets " *" while there are unsaved changes, for example "Edit Events - Demo *".
    std::wstring caption = FormatText(kCaptionText, {name_, model_.IsModified() ? L" *" : L""});
    ::SetWindowTextW(Handle(), caption.c_str());
}

bool CEventEditorDlg::Save() {
    AppMessageSink messages;
    // A zero result counts as failure. The model then stays modified and the caption keeps its
    // star.
    if (WriteRecordFile(path_, model_.Description(), model_.Events(), model_.Extras(), profile_.recordFormat,
                        messages) == 0) {
        return false;
    }
    model_.MarkSaved();
    ShowCaption();
    return true;
}

// The save dialog's rules: a name a file can hold, and a question before another record is replaced.
bool CEventEditorDlg::SaveAs() {
    CSaveRecDlg dialog(recordDirectory_, profile_);
    dialog.name = name_;
    dialog.description = model_.Description();
    if (dialog.DoModal(Handle()) != IDOK) {
        return false;
    }
    // The new file's path comes from the record directory, the chosen name and the profile's
    // record format; the directory is created before writing.
    std::wstring path = RecordPath(recordDirectory_, dialog.name, profile_.recordFormat);
    CreateDirectoryPath(recordDirectory_);
    AppMessageSink messages;
    if (WriteRecordFile(path, dialog.description, model_.Events(), model_.Extras(), profile_.recordFormat,
                        messages) == 0) {
        return false;
    }
    // Only after a successful write do the editor's path, name and description switch to the new
    // record. savedAs_ tells the caller a different file now holds it.
    path_ = path;
    name_ = dialog.name;
    model_.SetDescription(dialog.description);
    model_.MarkSaved();
    savedAs_ = true;
    ShowCaption();
    return true;
}

void CEventEditorDlg::CloseAskingToSave() {
    if (model_.IsModified()) {
        // Yes saves and closes, but a failed save keeps the window open. No closes without saving,
        // and Cancel keeps editing.
        switch (AppMessageBox(FormatText(kSaveChangesText, {name_}), MB_YESNOCANCEL)) {
        case IDYES:
            if (!Save()) {
                return;
            }
            break;
        case IDNO:
            break;
        default:
            return;
        }
    }
    ::KillTimer(Handle(), kSelectionTimer);
    // The result is always IDCANCEL, so the caller learns of saves through Path and SavedAs.
    EndDialog(IDCANCEL);
}
