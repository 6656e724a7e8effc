#pragma once
// Flags through which hotkeys, windows and the command line talk to a recording or a repeat run
// further up the same call stack. All of them live on the main thread.

struct ProgramFlags {
    bool StopRequest = false;    // ends whichever of recording and repeating is running
    bool PauseRequest = false;   // Tevalo only: the repeat run waits until it is cleared
    bool StoppedByUser = false;  // the user's hand on the mouse stopped the run
    bool ShowStopTip = false;    // explain that stop at the end of the run
    bool KeepRunning = true;     // cleared by a command line that does not ask for "noquit"
    bool CommandLineRepeat = false;
};
