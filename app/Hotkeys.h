#pragma once
// Global hotkeys: how they are stored, read, named and translated for RegisterHotKey.
// Window-free; registering them with Windows is in MainDialogShell.h.

#include <string>

#include "../engine/KeyCombo.h"
#include "SettingsStore.h"

struct ProductProfile;

// Modifier flags in the hotkey control's encoding, which is also the stored one.
constexpr unsigned kHotkeyShift = 1;
constexpr unsigned kHotkeyControl = 2;
constexpr unsigned kHotkeyAlt = 4;
constexpr unsigned kHotkeyExtended = 8;

// RegisterHotKey's modifier values.
constexpr unsigned kModAlt = 1;
constexpr unsigned kModControl = 2;
constexpr unsigned kModShift = 4;

constexpr int ID_HOTKEY_STOP = 32771;    // stop recording and stop repeating: never live at once
constexpr int ID_HOTKEY_RECORD = 32774;
constexpr int ID_HOTKEY_PLAY = 32775;
constexpr int ID_HOTKEY_PAUSE = 32793;

struct HotkeySetting {
    unsigned key = 0;    // virtual-key code of the main key
    unsigned flags = 0;  // kHotkey* bits
    bool operator==(const HotkeySetting&) const = default;
};

// One hotkey of a program. A fixed hotkey has no settings key and its own text, which is shown
// as it is whatever the keyboard layout.
struct HotkeyDefinition {
    int id;
    const wchar_t* settingsKey;  // in section "Option"; null for a fixed hotkey
    HotkeySetting defaultSetting;
    const wchar_t* fixedText;    // null for a configurable hotkey
};

// Tevalo's five configurable hotkeys.
extern const HotkeyDefinition kStartRecordHotkey;
extern const HotkeyDefinition kStopRecordHotkey;
extern const HotkeyDefinition kStartRepeatHotkey;
extern const HotkeyDefinition kStopRepeatHotkey;
extern const HotkeyDefinition kPauseRepeatHotkey;

// Pellara's fixed ones.
extern const HotkeyDefinition kFixedStartRecordHotkey;
extern const HotkeyDefinition kFixedStopHotkey;
extern const HotkeyDefinition kFixedStartRepeatHotkey;

// "%X,%X": a value that is not exactly two hexadecimal numbers around a comma gives the default,
// both key and flags, even when the first number was read.
HotkeySetting ParseHotkeyValue(const std::wstring& value, HotkeySetting defaultSetting);
HotkeySetting ReadHotkey(const SettingsStore& settings, const std::wstring& settingsKey,
                         unsigned defaultKey, unsigned defaultFlags);
void WriteHotkey(SettingsStore& settings, const std::wstring& settingsKey, unsigned key, unsigned flags);

// The hotkey as it is now: a fixed one's own setting, or a configurable one read afresh.
HotkeySetting CurrentHotkey(const SettingsStore& settings, const HotkeyDefinition& hotkey);

// The hotkey as the engine watches for it; key 0 for no hotkey.
KeyCombo HotkeyCombo(const SettingsStore& settings, const HotkeyDefinition* hotkey);

// Shift, Ctrl and Alt only: the extended-key flag and higher bits are dropped, and no
// MOD_NOREPEAT is added, so a held hotkey keeps arriving with the keyboard's auto-repeat.
unsigned ToHotkeyModifiers(unsigned flags);

// The keyboard layout's key names; tests substitute their own.
class KeyNameSource {
public:
    virtual std::wstring KeyNameText(unsigned key, bool extended) const = 0;

protected:
    ~KeyNameSource() = default;
};

// "Ctrl + Shift + Alt + F1": modifiers in that fixed order, then the main key; empty for 0,0.
std::wstring FormatHotkeyText(unsigned flags, unsigned key, const KeyNameSource& names);

// The text shown for a hotkey in captions and in its conflict message.
std::wstring HotkeyText(const HotkeyDefinition& hotkey, HotkeySetting setting, const KeyNameSource& names);

std::wstring HotkeyConflictText(const std::wstring& hotkeyText);

// What the main dialog does with a WM_HOTKEY message.
enum class MainHotkeyAction {
    None,
    RecordCommand,         // as a click on the Record button
    RepeatCommand,         // as a click on the Repeat button
    RepeatSelectedRecord,  // the repeat run directly, without bringing the window forward
};
MainHotkeyAction MainDialogHotkeyAction(const ProductProfile& profile, int hotkeyId, bool optionsOpen);
