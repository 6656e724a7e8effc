/*
 * Drives the recorder through whole recordings with a fake platform and fake windows. The fake
 * platform replays scripted user input against a clock the test moves, and the fake windows log
 * each dialog step and supply the answers and save locations. Tests check the order of dialog
 * steps, the proposed name, and the events and press windows written to the record file. They also
 * check the idle timeout, failures and re-entry. The scripted steps end a recording by setting the
 * program flags.
 */
#include "engine/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "EngineFakes.h"
#include "TempDirectory.h"
#include "app/ProductProfile.h"
#include "engine/RecordPath.h"

namespace {

class RecorderTest : public ::testing::Test {
protected:
    // Points the record folder at a fresh temporary directory, so saved records can be read back
    // from it.
    RecorderTest() { windows.recordDirectory = directory.Path().wstring(); }

    Recorder MakeRecorder(const EngineProfile& profile = kFullEngine,
                          const RecordFormat& format = kTevaloProfile.recordFormat) {
        return Recorder(platform, windows, flags, busy, profile, format);
    }

    // The user acts at the given moments of the recording, then presses the stop hotkey.
    void Script(std::vector<std::function<void()>> steps) {
        // The final stop request ends each scripted recording; without it the script would not
        // stop the recording.
        steps.push_back([this] { flags.StopRequest = true; });
        platform.messageScript = std::move(steps);
    }

    TempDirectory directory;
    FakePlatform platform;
    FakeWindows windows;
    ProgramFlags flags;
    EngineBusy busy;
};

TEST_F(RecorderTest, RecordsUntilStoppedAndSavesUnderTheProposedName) {
    // The clock runs in microseconds and delays in milliseconds. The 250000 between the two inputs
    // becomes the first event's delay of 250, which is the pause after that event before the next.
    Script({[this] { platform.UserMouse(0x0201, 5, 6); },
            [this] { platform.now += 250000; platform.UserKey(0x0104, 0x73); }});
    // The recorder must clear a stop request left over from before; otherwise it would stop at
    // once.
    flags.StopRequest = true;  // left over from an earlier run
    MakeRecorder().OnRecord();

    EXPECT_EQ(windows.log, (std::vector<std::wstring>{L"HideMainDialog", L"CreateStopWindow", L"DestroyStopWindow",
                                                       L"BringMainDialogBack+Topmost", L"SaveDialog",
                                                       L"CreateRecordDirectory", L"AddOrSelectRecord"}));
    EXPECT_EQ(windows.proposedName, L"NewRecord1");
    std::wstring path = directory.File(L"NewRecord1.teva");
    ASSERT_EQ(windows.records, std::vector<std::wstring>{path});

    std::wstring description, error;
    EventList events;
    ASSERT_TRUE(ReadRecordFile(path, kTevaloProfile.recordFormat, description, events, error));
    EXPECT_EQ(description, L"described");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EV_LBUTTON_DOWN);
    EXPECT_EQ(events[0].delay, 250u);
    EXPECT_EQ(events[1].type, EV_KEY_DOWN);
    EXPECT_FALSE(busy.RecordingBusy());
    EXPECT_FALSE(platform.CaptureHooksInstalled());
}

// The proposed number goes past the three listed records, to 4. NewRecord4.teva already exists in
// the folder, so 5 is proposed.
TEST_F(RecorderTest, ProposedNameSkipsRecordsThatExist) {
    windows.records = {L"a", L"b", L"c"};
    std::ofstream(directory.Path() / "NewRecord4.teva") << "x";
    Script({[this] { platform.UserMouse(0x0200, 1, 1); }});
    MakeRecorder().OnRecord();
    EXPECT_EQ(windows.proposedName, L"NewRecord5");
}

// With no input the recording ends by itself after five seconds. No save dialog or message
// appears, the main dialog comes back, and the fake clock stands between 5 and 7 seconds.
TEST_F(RecorderTest, NothingTouchedForFiveSecondsCancelsSilently) {
    MakeRecorder().OnRecord();
    EXPECT_FALSE(windows.Logged(L"SaveDialog"));
    EXPECT_TRUE(windows.messages.empty());
    EXPECT_TRUE(windows.Logged(L"BringMainDialogBack+Topmost"));
    EXPECT_GT(platform.now, 5000000);
    EXPECT_LT(platform.now, 7000000);
    EXPECT_FALSE(busy.RecordingBusy());
}

// The first input comes at 4.9 seconds. The ten quiet seconds after it do not end the recording,
// so the five-second limit applies only while nothing has been recorded.
TEST_F(RecorderTest, AnEventWithinFiveSecondsKeepsItGoing) {
    std::vector<std::function<void()>> steps;
    steps.push_back([this] { platform.now += 4900000; platform.UserMouse(0x0200, 1, 1); });
    for (int i = 0; i < 10; ++i) {
        steps.push_back([this] { platform.now += 1000000; });
    }
    Script(steps);
    MakeRecorder().OnRecord();
    EXPECT_TRUE(windows.Logged(L"SaveDialog"));
}

// Declining the save dialog keeps the events in the recorder, but no file is written and no record
// is added.
TEST_F(RecorderTest, CancelledSaveKeepsTheCaptureButWritesNothing) {
    windows.saveDialogAccepts = false;
    Script({[this] { platform.UserMouse(0x0200, 1, 1); }});
    Recorder recorder = MakeRecorder();
    recorder.OnRecord();
    EXPECT_EQ(recorder.CapturedEvents().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));
    EXPECT_FALSE(windows.Logged(L"AddOrSelectRecord"));
}

// The record directory cannot be created (a file has its name): the writer's message, then the
// save-file dialog from the path that failed, until the user picks a place or lets it go.
TEST_F(RecorderTest, FailedSaveKeepsTheRecordingUntilSavedElsewhereOrDiscarded) {
    std::ofstream(directory.Path() / L"blocked") << "a file, not a folder";
    const std::wstring recordDirectory = directory.File(L"blocked") + kPathSeparator + L"Records";
    std::wstring failedPath = RecordPath(recordDirectory, L"NewRecord1", kTevaloProfile.recordFormat);
    std::wstring elsewhere = directory.File(L"kept.teva");
    const std::wstring notWritten =
        L"Create file: '" + failedPath + L"' failed!\nYou may need to run Tevalo as administrator.";
    const std::wstring discard = L"The recording has not been saved. Do you want to discard it?";
    struct Case {
        // Both lists are used in turn: chosen locations by the save-file dialog, answers by each
        // message.
        std::vector<std::wstring> chosen;  // an empty one cancels the save-file dialog
        std::vector<MessageAnswer> answers;
        std::vector<std::wstring> messages;
        bool saved;
    } cases[] = {
        {{elsewhere}, {}, {notWritten}, true},
        {{L"", elsewhere}, {MessageAnswer::Ok, MessageAnswer::No}, {notWritten, discard}, true},
        {{L"", L""}, {MessageAnswer::Ok, MessageAnswer::No, MessageAnswer::Yes}, {notWritten, discard, discard}, false},
    };
    // The first case saves elsewhere at once. The second cancels the dialog, answers No to
    // discarding, then saves. The third cancels twice and discards on Yes. In each case the first
    // answer, Ok, goes to the writer's message.
    for (const Case& c : cases) {
        // The pointer difference gives the case's index.
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        std::filesystem::remove(elsewhere);
        // Fresh fakes for each case; the script below captures these locals by reference.
        FakePlatform platform;
        FakeWindows windows;
        ProgramFlags flags;
        EngineBusy busy;
        windows.recordDirectory = recordDirectory;
        windows.chosenLocations = c.chosen;
        windows.answers = c.answers;
        platform.messageScript = {[&] { platform.UserMouse(0x0201, 5, 6); }, [&] { flags.StopRequest = true; }};
        Recorder(platform, windows, flags, busy, kFullEngine, kTevaloProfile.recordFormat).OnRecord();

        EXPECT_EQ(windows.messages, c.messages);
        // The first save-file dialog starts from the path that failed.
        EXPECT_EQ(windows.offeredLocations.front(), failedPath);
        EXPECT_EQ(std::filesystem::exists(elsewhere), c.saved);
        EXPECT_EQ(windows.records, c.saved ? std::vector<std::wstring>{elsewhere} : std::vector<std::wstring>{});
        EXPECT_FALSE(busy.RecordingBusy());
    }
}

TEST_F(RecorderTest, HookFailureIsReportedAndNothingIsRecorded) {
    platform.hookInstallFails = true;
    // The error code is shown in hex; no capture runs and nothing is saved.
    platform.hookError = 0x5B4;
    MakeRecorder().OnRecord();
    ASSERT_EQ(windows.messages, std::vector<std::wstring>{L"Create Recorder failed, error 0x5B4."});
    EXPECT_EQ(windows.log, (std::vector<std::wstring>{L"HideMainDialog", L"Message", L"BringMainDialogBack+Topmost"}));
    EXPECT_FALSE(busy.RecordingBusy());
}

TEST_F(RecorderTest, RecordCommandDuringARecordingOrARunDoesNothing) {
    Recorder recorder = MakeRecorder();
    // The inner OnRecord, run from inside the recording, is ignored, so the main dialog is hidden
    // only once.
    Script({[&] { recorder.OnRecord(); }, [this] { platform.UserMouse(0x0200, 1, 1); }});
    recorder.OnRecord();
    EXPECT_EQ(std::count(windows.log.begin(), windows.log.end(), L"HideMainDialog"), 1);

    windows.log.clear();
    // While a run holds the busy scope, OnRecord logs nothing.
    EngineBusy::Scope run = busy.Begin(EngineBusy::Activity::Repeating);
    recorder.OnRecord();
    EXPECT_TRUE(windows.log.empty());
}

// The mouse-only engine drops the key press, keeps the right-button press, and saves with
// Pellara's extension. The main dialog comes back without the topmost step.
TEST_F(RecorderTest, MouseOnlyProgramRecordsNoKeysAndSavesItsOwnKind) {
    Script({[this] { platform.UserKey(0x0100, 0x41); platform.UserMouse(0x0204, 3, 4); }});
    MakeRecorder(kMouseOnlyEngine, kPellaraProfile.recordFormat).OnRecord();
    EXPECT_TRUE(windows.Logged(L"BringMainDialogBack"));
    std::wstring description, error;
    EventList events;
    ASSERT_TRUE(ReadRecordFile(directory.File(L"NewRecord1.pela"), kPellaraProfile.recordFormat, description, events,
                               error));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EV_RBUTTON_DOWN);
}

// The recording ends without its ending: the click on the Stop button or the stop hotkey's keys.
TEST_F(RecorderTest, WhatEndedTheRecordingIsNotStored) {
    // An 80 ms click is followed by 500 ms of quiet before the ending.
    auto userClick = [this] {
        platform.UserMouse(0x0201, 5, 6);
        platform.now += 80000;
        platform.UserMouse(0x0202, 5, 6);
        platform.now += 500000;
    };
    const struct {
        RecordingEnd end;
        std::function<void()> ending;
    } cases[] = {
        {RecordingEnd::StopButton, [this] {
             platform.UserMouse(0x0201, 1900, 1050);
             platform.now += 90000;
             platform.UserMouse(0x0202, 1900, 1050);
         }},
        {RecordingEnd::StopHotkey, [this] {
             platform.UserKey(WM_KEYDOWN_MESSAGE, 0xA0);
             platform.now += 90000;
             platform.UserKey(WM_KEYDOWN_MESSAGE, 0x71);
         }},
    };
    for (const auto& c : cases) {
        // A fresh platform for each case resets the clock and the input.
        platform = FakePlatform();
        Script({userClick, [this, &c] {
                    c.ending();
                    flags.RecordingEndedBy = c.end;
                }});
        Recorder recorder = MakeRecorder();
        recorder.OnRecord();
        const EventList& events = recorder.CapturedEvents();
        ASSERT_EQ(events.size(), 2u) << static_cast<int>(c.end);
        EXPECT_EQ(events[0].type, EV_LBUTTON_DOWN);
        EXPECT_EQ(events[1].type, EV_LBUTTON_UP);
        // The last kept event gets delay 0, though 500 ms passed before the ending that was cut.
        EXPECT_EQ(events[1].delay, 0u);
    }
}

// Each press is saved with the window it went to, looked up between the recording's messages;
// a press on no window, and the press on the Stop button that ends the recording, get none.
TEST_F(RecorderTest, PressesAreSavedWithTheirWindows) {
    const WindowOnScreen notepad = {7, {L"Notepad", L"Untitled - Notepad", L"notepad.exe"}, {100, 50, 400, 300}};
    const WindowOnScreen stopWindow = {8, {L"TevaloStop", L"", L"Tevalo.exe"}, {1800, 1000, 120, 80}};
    platform.windows = {notepad, stopWindow};
    // These inputs give seven events: left down and up, the key, right down and up, and the third
    // button's down and up; the Stop click is dropped. The left press at (150, 60) lies inside
    // Notepad's 100..500 by 50..350, at index 0. The press at (20, 20) hits no window. The press
    // at (300, 200) lies in Notepad, at index 5.
    Script({[this] { platform.UserMouse(0x0201, 150, 60); },
            [this] { platform.UserMouse(0x0202, 150, 60); platform.UserKey(0x0100, 0x41); },
            [this] { platform.UserMouse(0x0204, 20, 20); platform.UserMouse(0x0205, 20, 20); },
            [this] { platform.UserMouse(0x0207, 300, 200); platform.UserMouse(0x0208, 300, 200); },
            [this] {
                platform.UserMouse(0x0201, 1850, 1050);
                platform.UserMouse(0x0202, 1850, 1050);
                flags.RecordingEndedBy = RecordingEnd::StopButton;
            }});
    MakeRecorder().OnRecord();

    std::wstring description, error;
    EventList events;
    PressWindows presses;
    ASSERT_TRUE(ReadRecordFile(directory.File(L"NewRecord1.teva"), kTevaloProfile.recordFormat, description, events,
                               presses, error));
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(presses, (PressWindows{{0, notepad.window, notepad.rect}, {5, notepad.window, notepad.rect}}));
}

}  // namespace
