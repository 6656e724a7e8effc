#include "Hotkeys.h"

#include "../engine/TextFormat.h"
#include "ProductProfile.h"
#include "TextScan.h"

namespace {

constexpr unsigned kVkShift = 0x10;
constexpr unsigned kVkControl = 0x11;
constexpr unsigned kVkMenu = 0x12;  // Alt
constexpr unsigned kVkF1 = 0x70, kVkF2 = 0x71, kVkF3 = 0x72, kVkP = 0x50;

}  // namespace

const HotkeyDefinition kStartRecordHotkey = {ID_HOTKEY_RECORD, L"HK_StartRecord", {kVkF1, kHotkeyAlt}, nullptr};
const HotkeyDefinition kStopRecordHotkey = {ID_HOTKEY_STOP, L"HK_StopRecord", {kVkF2, kHotkeyShift}, nullptr};
const HotkeyDefinition kStartRepeatHotkey = {ID_HOTKEY_PLAY, L"HK_StartRepeat", {kVkF3, kHotkeyAlt}, nullptr};
const HotkeyDefinition kStopRepeatHotkey = {ID_HOTKEY_STOP, L"HK_StopRepeat", {kVkF2, kHotkeyAlt}, nullptr};
const HotkeyDefinition kPauseRepeatHotkey = {ID_HOTKEY_PAUSE, L"HK_PauseRepeat", {kVkP, kHotkeyControl}, nullptr};

const HotkeyDefinition kFixedStartRecordHotkey = {ID_HOTKEY_RECORD, nullptr, {kVkF1, kHotkeyShift}, L"Shift + F1"};
const HotkeyDefinition kFixedStopHotkey = {ID_HOTKEY_STOP, nullptr, {kVkF2, kHotkeyShift}, L"Shift + F2"};
const HotkeyDefinition kFixedStartRepeatHotkey = {ID_HOTKEY_PLAY, nullptr, {kVkF3, kHotkeyShift}, L"Shift + F3"};

HotkeySetting ParseHotkeyValue(const std::wstring& value, HotkeySetting defaultSetting) {
    HotkeySetting parsed;
    std::size_t position = 0;
    if (!ScanHex(value, position, parsed.key) || position >= value.size() || value[position] != L',') {
        return defaultSetting;
    }
    ++position;
    return ScanHex(value, position, parsed.flags) ? parsed : defaultSetting;
}

HotkeySetting ReadHotkey(const SettingsStore& settings, const std::wstring& settingsKey, unsigned defaultKey,
                         unsigned defaultFlags) {
    return ParseHotkeyValue(settings.ReadSetting(kOptionSection, settingsKey, L""), {defaultKey, defaultFlags});
}

void WriteHotkey(SettingsStore& settings, const std::wstring& settingsKey, unsigned key, unsigned flags) {
    settings.WriteSetting(kOptionSection, settingsKey, FormatText(L"%X,%X", {key, flags}));
}

HotkeySetting CurrentHotkey(const SettingsStore& settings, const HotkeyDefinition& hotkey) {
    if (hotkey.settingsKey == nullptr) {
        return hotkey.defaultSetting;
    }
    return ReadHotkey(settings, hotkey.settingsKey, hotkey.defaultSetting.key, hotkey.defaultSetting.flags);
}

KeyCombo HotkeyCombo(const SettingsStore& settings, const HotkeyDefinition* hotkey) {
    if (hotkey == nullptr) {
        return {};
    }
    static_assert(kComboShift == kHotkeyShift && kComboControl == kHotkeyControl && kComboAlt == kHotkeyAlt);
    HotkeySetting setting = CurrentHotkey(settings, *hotkey);
    return {setting.key, setting.flags & (kHotkeyShift | kHotkeyControl | kHotkeyAlt)};
}

unsigned ToHotkeyModifiers(unsigned flags) {
    unsigned modifiers = 0;
    if (flags & kHotkeyShift) modifiers |= kModShift;
    if (flags & kHotkeyControl) modifiers |= kModControl;
    if (flags & kHotkeyAlt) modifiers |= kModAlt;
    return modifiers;
}

std::wstring FormatHotkeyText(unsigned flags, unsigned key, const KeyNameSource& names) {
    if (key == 0 && flags == 0) {
        return {};
    }
    const struct {
        unsigned flag;
        unsigned virtualKey;
    } modifiers[] = {{kHotkeyControl, kVkControl}, {kHotkeyShift, kVkShift}, {kHotkeyAlt, kVkMenu}};
    std::wstring text;
    for (const auto& modifier : modifiers) {
        if (flags & modifier.flag) {
            text += names.KeyNameText(modifier.virtualKey, false) + L" + ";
        }
    }
    return text + names.KeyNameText(key, (flags & kHotkeyExtended) != 0);
}

std::wstring HotkeyText(const HotkeyDefinition& hotkey, HotkeySetting setting, const KeyNameSource& names) {
    if (hotkey.fixedText != nullptr) {
        return hotkey.fixedText;
    }
    return FormatHotkeyText(setting.flags, setting.key, names);
}

std::wstring HotkeyConflictText(const std::wstring& hotkeyText) {
    return FormatText(L"Hotkey '%s' conflict!", {hotkeyText});
}

MainHotkeyAction MainDialogHotkeyAction(const ProductProfile& profile, int hotkeyId, bool optionsOpen) {
    if (optionsOpen && profile.startHotkeysIgnoredWhileOptionsOpen) {
        return MainHotkeyAction::None;
    }
    switch (hotkeyId) {
    case ID_HOTKEY_RECORD:
        return MainHotkeyAction::RecordCommand;
    case ID_HOTKEY_PLAY:
        return profile.repeatHotkeyClicksRepeatButton ? MainHotkeyAction::RepeatCommand
                                                      : MainHotkeyAction::RepeatSelectedRecord;
    default:
        return MainHotkeyAction::None;
    }
}
