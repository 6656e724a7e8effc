/*
 * Conversions between the hotkey control's value and stored settings, plus the record-directory
 * and duplicate-hotkey rules applied to the Options dialog's input.
 */
#include "OptionsRules.h"

// For example, 0x0270 gives key 0x70 and flags 0x02; bits above the second byte are dropped.
HotkeySetting HotkeyFromControlValue(unsigned value) { return {value & 0xFF, (value >> 8) & 0xFF}; }

unsigned HotkeyControlValue(HotkeySetting setting) { return (setting.key & 0xFF) | ((setting.flags & 0xFF) << 8); }

HotkeySetting HotkeyToStore(HotkeySetting shown, const HotkeyDefinition& hotkey) {
    return shown.key == 0 && shown.flags == 0 ? hotkey.defaultSetting : shown;
}

std::wstring RecordDirectoryFromOptions(std::wstring typed, bool dropTrailingBackslashes) {
    if (dropTrailingBackslashes) {
        // "C:\" is cut after position 1 and becomes "C:". A text of only backslashes gives npos,
        // which wraps to 0 when one is added, and the text becomes empty.
        typed.erase(typed.find_last_not_of(L'\\') + 1);
    }
    return typed;
}

bool FindDuplicateHotkeys(std::span<const HotkeySetting> hotkeys, int& first, int& second) {
    auto same = [](HotkeySetting a, HotkeySetting b) {
        // Flags are compared through ToHotkeyModifiers, so two settings whose flags map to the
        // same modifiers count as one hotkey.
        return a.key == b.key && ToHotkeyModifiers(a.flags) == ToHotkeyModifiers(b.flags);
    };
    // The first pair in order of i, then j, is reported: for keys A, B, A, B that is (0, 2).
    for (std::size_t i = 0; i < hotkeys.size(); ++i) {
        for (std::size_t j = i + 1; j < hotkeys.size(); ++j) {
            if (same(hotkeys[i], hotkeys[j])) {
                first = static_cast<int>(i);
                second = static_cast<int>(j);
                return true;
            }
        }
    }
    return false;
}
