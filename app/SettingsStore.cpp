#include "SettingsStore.h"

#include <string>

#include "TextScan.h"

bool ReadMoveNoStop(const SettingsStore& settings) {
    return settings.ReadSetting(kOptionSection, kMoveNoStopKey, L"0") == L"1";
}

bool ReadNoProgressWindow(const SettingsStore& settings) {
    return settings.ReadSetting(kOptionSection, kNoProgressWindowKey, L"0") == L"1";
}

bool ReadUserControlTip(const SettingsStore& settings) {
    return settings.ReadSetting(kOptionSection, kUserControlTipKey, L"1") != L"0";
}

void WriteUserControlTip(SettingsStore& settings, bool showTip) {
    settings.WriteSetting(kOptionSection, kUserControlTipKey, showTip ? L"1" : L"0");
}

bool ReadMainWindowCorner(const SettingsStore& settings, int& left, int& top) {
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
