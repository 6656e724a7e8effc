#include "SettingsStore.h"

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
