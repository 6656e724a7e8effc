/*
 * Typed reads and writes of section "Option", each going to the store on every call. Switches are
 * stored as "1"/"0" and numbers as decimal text. Each writer uses the form its reader takes back,
 * so a negative corner written by std::to_wstring comes back through ParseDecimal's sign. A reader
 * that finds text it cannot use falls back to a default or returns false.
 */
#include "SettingsStore.h"

#include <algorithm>
#include <string>

#include "../engine/TextFormat.h"
#include "TextScan.h"

bool ReadMoveNoStop(const SettingsStore& settings) {
    return settings.ReadSetting(kOptionSection, kMoveNoStopKey, L"0") == L"1";
}

bool ReadNoProgressWindow(const SettingsStore& settings) {
    return settings.ReadSetting(kOptionSection, kNoProgressWindowKey, L"0") == L"1";
}

bool ReadUserControlTip(const SettingsStore& settings) {
    // The default "1" makes a missing key mean on, and text such as " 0" or "false" also leaves
    // the tip on.
    return settings.ReadSetting(kOptionSection, kUserControlTipKey, L"1") != L"0";
}

void WriteUserControlTip(SettingsStore& settings, bool showTip) {
    settings.WriteSetting(kOptionSection, kUserControlTipKey, showTip ? L"1" : L"0");
}

bool ReadMainWindowCorner(const SettingsStore& settings, int& left, int& top) {
    // Both keys are parsed into locals first, so a bad top leaves left untouched as well; a
    // missing key reads as "" and fails.
    int storedLeft = 0;
    int storedTop = 0;
    if (!ParseDecimal(settings.ReadSetting(kOptionSection, kMainWindowLeftKey, L""), storedLeft) ||
        !ParseDecimal(settings.ReadSetting(kOptionSection, kMainWindowTopKey, L""), storedTop)) {
        return false;
    }
    left = storedLeft;
    top = storedTop;
    return true;
}

void WriteMainWindowCorner(SettingsStore& settings, int left, int top) {
    settings.WriteSetting(kOptionSection, kMainWindowLeftKey, std::to_wstring(left));
    settings.WriteSetting(kOptionSection, kMainWindowTopKey, std::to_wstring(top));
}

FollowWindowsSettings ReadFollowWindows(const SettingsStore& settings, bool withChoices) {
    FollowWindowsSettings follow;
    follow.on = settings.ReadSetting(kOptionSection, kFollowWindowsKey, L"0") == L"1";
    if (!withChoices) {
        return follow;
    }
    int seconds = 0;
    // A negative wait is ignored, 5000 becomes 3600, and " 30s" reads as 30.
    if (ParseDecimal(settings.ReadSetting(kOptionSection, kFollowWaitKey, L""), seconds) && seconds >= 0) {
        follow.waitSeconds = std::min(static_cast<std::uint32_t>(seconds), kLongestFollowWaitSeconds);
    }
    follow.goOnWhenMissing = settings.ReadSetting(kOptionSection, kFollowGoOnKey, L"0") == L"1";
    return follow;
}

void WriteFollowWindows(SettingsStore& settings, const FollowWindowsSettings& follow, bool withChoices) {
    settings.WriteSetting(kOptionSection, kFollowWindowsKey, follow.on ? L"1" : L"0");
    // Without choices the wait and go-on keys keep whatever they held.
    if (withChoices) {
        settings.WriteSetting(kOptionSection, kFollowWaitKey, FormatText(L"%u", {follow.waitSeconds}));
        settings.WriteSetting(kOptionSection, kFollowGoOnKey, follow.goOnWhenMissing ? L"1" : L"0");
    }
}
