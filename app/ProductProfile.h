#pragma once
// What tells the two programs apart. One constant profile per program; the build picks it.

#include "../engine/EngineProfile.h"
#include "../engine/RecordFile.h"
#include "Hotkeys.h"

struct ProductProfile {
    const wchar_t* productName;      // captions of the main window and of every message box
    const wchar_t* mainWindowClass;  // named by the main dialog's template
    RecordFormat recordFormat;
    EngineProfile engine;

    // Start-up.
    const wchar_t* instanceMutexName;
    bool restoresRunningWindow;       // a second start restores the first one's window, not only raises it
    const wchar_t* dataFolder;        // below the user's application-data folder
    bool commandLineOptions;          // option block and unattended runs; else the command line is only a path

    // Settings and hotkeys.
    const wchar_t* repeatOptionsSection;
    const HotkeyDefinition* startRecordHotkey;
    const HotkeyDefinition* stopRecordHotkey;
    const HotkeyDefinition* startRepeatHotkey;
    const HotkeyDefinition* stopRepeatHotkey;
    const HotkeyDefinition* pauseRepeatHotkey;  // null: no pause
    bool hotkeysOnStartButtons;                 // Record and Repeat buttons name the configured hotkeys
    bool startHotkeysIgnoredWhileOptionsOpen;
    bool repeatHotkeyClicksRepeatButton;  // else it starts the repeat without bringing the window forward
    bool repeatCommandRaisesWindow;  // the Repeat command, and a double click, bring the window forward first
    bool closeSetsStopRequest;

    // Record library.
    const wchar_t* recordFilterName;   // the open-file dialog's entry for the program's own records
    double recordLocationColumnShare;  // of the list's width; the name column takes a quarter
    bool renameMayKeepOwnName;         // else an edited record must get a name not yet used

    // Windows of a run.
    bool progressWindowIgnoresSystemCommands;  // minimise, move, close...: else their default handling

    // Options dialog and crash report.
    bool fullOptionsDialog;  // the five hotkeys and the two run switches too; its OK then also
                             // reloads the repeat options and re-registers the start hotkeys
    bool recordDirectoryDropsTrailingBackslashes;  // "C:\" is stored as "C:"
    bool crashReportOnRepeatFault;                 // a fault during a repeat run shows the report
};

extern const ProductProfile kTevaloProfile;
extern const ProductProfile kPellaraProfile;

// The profile of the program being built.
const ProductProfile& ActiveProfile();
