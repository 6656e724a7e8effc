#pragma once
// Flags through which hotkeys, windows and the command line talk to a recording or a repeat run
// further up the same call stack. All of them live on the main thread.

// What ended a recording, so that the recording can leave its own ending out.
enum class RecordingEnd { Other, StopButton, StopHotkey };

struct ProgramFlags {
    bool StopRequest = false;    // ends whichever of recording and repeating is running
    bool PauseRequest = false;   // Tevalo only: the repeat run waits until it is cleared
    bool StoppedByUser = false;  // the user stopped the run: hotkey, hand on the mouse, closing
    bool ShowStopTip = false;    // explain that stop at the end of the run
    bool KeepRunning = true;     // cleared by a command line that does not ask for "noquit"
    bool CommandLineRepeat = false;
    bool CommandLineFollowWindows = false;  // "w": this run follows windows whatever the settings say
    bool Closing = false;        // the main dialog is closing: a run ends without bringing it back
    RecordingEnd RecordingEndedBy = RecordingEnd::Other;
    int ExitCode = 0;            // of the process, when a command-line run could not play
};
