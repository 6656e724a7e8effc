#include "OptionsRules.h"

HotkeySetting HotkeyFromControlValue(unsigned value) { return {value & 0xFF, (value >> 8) & 0xFF}; }

unsigned HotkeyControlValue(HotkeySetting setting) { return (setting.key & 0xFF) | ((setting.flags & 0xFF) << 8); }

HotkeySetting HotkeyToStore(HotkeySetting shown, const HotkeyDefinition& hotkey) {
    return shown.key == 0 && shown.flags == 0 ? hotkey.defaultSetting : shown;
}

std::wstring RecordDirectoryFromOptions(std::wstring typed, bool dropTrailingBackslashes) {
    if (dropTrailingBackslashes) {
        typed.erase(typed.find_last_not_of(L'\\') + 1);
    }
    return typed;
}
