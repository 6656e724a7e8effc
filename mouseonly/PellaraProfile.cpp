#include "../app/ProductProfile.h"

const ProductProfile kPellaraProfile = {
    .productName = L"Pellara",
    .mainWindowClass = L"QuorvanePellara_JIO9OSE",
    .recordFormat =
        {
            {'P', 'E', 'L', 'A'},
            L"pela",
            L"Create file: '%s' failed!\nYou may need to run Pellara as administrator.",
            L"Can not load this version of Pellara Record File. You may need to update Pellara to the latest "
            L"version.",
        },
    .engine = kMouseOnlyEngine,
    .instanceMutexName = L"Wbwyomwj_Afeqvpd_mtnl60yeo1",
    .restoresRunningWindow = false,
    .dataFolder = L"\\Quorvane\\Pellara",
    .commandLineOptions = false,
    .repeatOptionsSection = L"PLOpt",
    .startRecordHotkey = &kFixedStartRecordHotkey,
    .stopRecordHotkey = &kFixedStopHotkey,
    .startRepeatHotkey = &kFixedStartRepeatHotkey,
    .stopRepeatHotkey = &kFixedStopHotkey,
    .pauseRepeatHotkey = nullptr,
    .hotkeysOnStartButtons = false,
    .startHotkeysIgnoredWhileOptionsOpen = false,
    .repeatHotkeyClicksRepeatButton = true,
    .repeatCommandRaisesWindow = false,
    .closeSetsStopRequest = false,
    .recordFilterName = L"Quorvane Pellara Record File(*.pela)",
    .recordLocationColumnShare = 0.75,
    .renameMayKeepOwnName = false,
    .progressWindowIgnoresSystemCommands = false,
    .fullOptionsDialog = false,
    .recordDirectoryDropsTrailingBackslashes = true,
    .crashReportOnRepeatFault = false,
};
