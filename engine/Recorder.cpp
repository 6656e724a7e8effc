#include "Recorder.h"

#include <new>

#include "FileStore.h"
#include "RecordPath.h"
#include "TextFormat.h"

namespace {

constexpr wchar_t kDiscardUnsavedRecordingText[] =
    L"The recording has not been saved. Do you want to discard it?";
constexpr wchar_t kNoMemoryToSaveText[] = L"There is not enough memory to save the recording.";

}  // namespace

void Recorder::OnRecord() {
    EngineBusy::Scope busy = busy_.Begin(EngineBusy::Activity::Recording);
    if (!busy || platform_.CaptureHooksInstalled()) {
        return;
    }
    windows_.HideMainDialog();
    capture_.Clear();
    flags_.StopRequest = false;
    flags_.RecordingEndedBy = RecordingEnd::Other;

    std::uint32_t error = 0;
    if (!platform_.InstallCaptureHooks(capture_, profile_.keyboard, error)) {
        windows_.Show(FormatText(L"Create Recorder failed, error 0x%X.", {error}), MessageButtons::Ok);
        busy.End();
        windows_.BringMainDialogBack(profile_.topmostToggle);
        return;
    }
    windows_.CreateStopWindow();
    bool captured = CaptureUntilStopped();
    windows_.DestroyStopWindow();
    platform_.RemoveCaptureHooks();
    capture_.DescribePresses(platform_);
    capture_.LeaveOutEnding(flags_.RecordingEndedBy, windows_.StopRecordHotkey());
    windows_.BringMainDialogBack(profile_.topmostToggle);
    if (captured) {
        SaveRecording();
    }
}

// The hooks append while the thread waits for messages here. The stop window's one-second
// timer makes sure a message comes at least once a second for the idle test.
bool Recorder::CaptureUntilStopped() {
    std::uint32_t start = platform_.TickCount();
    bool haveMessage = platform_.FetchMessage();
    while (haveMessage && !flags_.StopRequest) {
        if (capture_.Empty() && platform_.TickCount() - start > kRecordingIdleCancelMilliseconds) {
            return false;
        }
        platform_.DispatchFetchedMessage();
        capture_.DescribePresses(platform_);
        haveMessage = platform_.FetchMessage();
    }
    return true;
}

std::wstring Recorder::ProposeRecordName() {
    std::wstring directory = windows_.RecordDirectory();
    int number = windows_.RecordCount() + 1;
    std::wstring name = FormatText(L"NewRecord%d", {number});
    while (FileExists(RecordPath(directory, name, format_))) {
        name = FormatText(L"NewRecord%d", {++number});
    }
    return name;
}

// A cancelled save dialog discards the recording; the capture list keeps it until the next one.
// A failed write does not: the writer has told why, and the user picks another place.
void Recorder::SaveRecording() {
    std::wstring name = ProposeRecordName();
    std::wstring description;
    if (!windows_.RunSaveDialog(name, description)) {
        return;
    }
    EventList events;
    try {
        events = capture_.Events();
    } catch (const std::bad_alloc&) {
        windows_.Show(kNoMemoryToSaveText, MessageButtons::Ok);
        return;
    }
    windows_.CreateRecordDirectory();
    std::wstring path = RecordPath(windows_.RecordDirectory(), name, format_);
    while (!WriteRecordFile(path, description, events, capture_.Presses(), format_, windows_)) {
        if (!ChooseAnotherLocation(path)) {
            return;
        }
    }
    windows_.AddOrSelectRecord(path);
}

// False only when the user has said that the unsaved recording may go.
bool Recorder::ChooseAnotherLocation(std::wstring& path) {
    while (!windows_.ChooseSaveLocation(path)) {
        if (windows_.Show(kDiscardUnsavedRecordingText, MessageButtons::YesNo) == MessageAnswer::Yes) {
            return false;
        }
    }
    return true;
}
