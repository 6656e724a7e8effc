/*
 * A single constant product profile, filled field by field with designated initializers, that
 * gives this product its names, record file format, engine, settings section, data folder, hotkeys
 * and behaviour switches.
 */
#include "ProductProfile.h"

// Designated initializers must follow ProductProfile's declaration order or the build fails, and
// any member left out takes its default; the hotkeys are held as pointers to shared constants
// rather than as copies.
const ProductProfile kTevaloProfile = {
    .productName = L"Tevalo",
    .mainWindowClass = L"QuorvaneTevalo_OJMODNR3R",
    .recordFormat =
        {
            {'T', 'E', 'V', 'A'},
            L"teva",
            L"Create file: '%s' failed!\nYou may need to run Tevalo as administrator.",
            L"Can not load this version of Pellara Record File. You may need to update Tevalo to the latest "
            L"version.",
        },
    .engine = kFullEngine,
    .instanceMutexName = L"Quorvane_Tevalo_tj39fb43f",
    .restoresRunningWindow = true,
    .dataFolder = L"\\Quorvane\\Tevalo",
    .commandLineOptions = true,
    .repeatOptionsSection = L"TVLOpt",
    .startRecordHotkey = &kStartRecordHotkey,
    .stopRecordHotkey = &kStopRecordHotkey,
    .startRepeatHotkey = &kStartRepeatHotkey,
    .stopRepeatHotkey = &kStopRepeatHotkey,
    .pauseRepeatHotkey = &kPauseRepeatHotkey,
    .hotkeysOnStartButtons = true,
    .startHotkeysIgnoredWhileOptionsOpen = true,
    .repeatHotkeyClicksRepeatButton = false,
    .repeatCommandRaisesWindow = true,
    .closeSetsStopRequest = true,
    .recordFilterName = L"Tevalo Record File(*.teva)",
    .recordLocationColumnShare = 0.71,
    .renameMayKeepOwnName = true,
    .progressWindowIgnoresSystemCommands = true,
    .fullOptionsDialog = true,
    .recordDirectoryDropsTrailingBackslashes = false,
    .crashReportOnRepeatFault = true,
};
