#pragma once
// How the engine of one program behaves. Tevalo records and plays the keyboard too and has
// every run option; Pellara is the same machine restricted to the mouse.

struct EngineProfile {
    bool keyboard;            // keyboard hook and CaptureLock; key events played; modifiers released
    bool pause;               // the pause-repeat hotkey holds a run
    bool warmUp;              // 300 ms of message pumping before the first pass
    bool runOptions;          // "MoveNoStop" and "NoProgWnd"; without them the move test is always
                              // on and the progress window is always shown, and activated
    bool noActivateOption;    // the "Do not activate this window" box
    bool topmostToggle;       // the main dialog is brought back through a top-most toggle
    bool emptyRecordMessage;  // an empty record is reported rather than ignored
    bool saveOptionsInRun;    // the run itself saves the repeat options when it starts
};

constexpr EngineProfile kFullEngine = {true, true, true, true, true, true, true, false};
constexpr EngineProfile kMouseOnlyEngine = {false, false, false, false, false, false, false, true};
