#pragma once
// A recording, from the Record command to the saved record: hooks in, the stop window up, the
// thread's messages pumped until a stop, then the save dialog and the record file.

#include <string>

#include "Capture.h"
#include "EngineBusy.h"
#include "EngineProfile.h"
#include "EngineWindows.h"
#include "Platform.h"
#include "ProgramFlags.h"
#include "RecordFile.h"

// A recording with no event this long after its start is dropped without a word.
constexpr std::uint32_t kRecordingIdleCancelMilliseconds = 5000;

class Recorder {
public:
    Recorder(Platform& platform, EngineWindows& windows, ProgramFlags& flags, EngineBusy& busy,
             const EngineProfile& profile, const RecordFormat& format)
        : platform_(platform), windows_(windows), flags_(flags), busy_(busy), profile_(profile),
          format_(format), capture_(platform, profile.keyboard) {}

    // Returns when the recording is saved, discarded or cancelled.
    void OnRecord();

    EventList CapturedEvents() const { return capture_.Events(); }

private:
    bool CaptureUntilStopped();  // false when cancelled for want of events
    std::wstring ProposeRecordName();
    void SaveRecording();
    bool ChooseAnotherLocation(std::wstring& path);

    Platform& platform_;
    EngineWindows& windows_;
    ProgramFlags& flags_;
    EngineBusy& busy_;
    const EngineProfile& profile_;
    const RecordFormat& format_;
    Capture capture_;
};
