/*
 * Tests how hotkeys are read from and written to settings, what they default to, and how they are
 * named and handled in the main dialog. A stored hotkey is text of two hexadecimal numbers, key
 * then flags, under the Option section. The flags use 1 for Shift, 2 for Ctrl, 4 for Alt and 8 for
 * the extended key. kPellaraProfile fixes its hotkeys whatever the settings say, while
 * kTevaloProfile follows them.
 */
#include "app/Hotkeys.h"

#include <gtest/gtest.h>

#include <map>

#include "ShellFakes.h"
#include "app/ProductProfile.h"

namespace {

// Names as an English layout gives them; Delete differs between its two keys.
class EnglishKeyNames final : public KeyNameSource {
public:
    std::wstring KeyNameText(unsigned key, bool extended) const override {
        // Key 0x2E is named by whether the extended flag is set, so the tests can show which name
        // was asked for.
        if (key == 0x2E) {
            return extended ? L"Delete" : L"Num Del";
        }
        static const std::map<unsigned, std::wstring> names = {
            {0x10, L"Shift"}, {0x11, L"Ctrl"}, {0x12, L"Alt"}, {0x50, L"P"}, {0x70, L"F1"}, {0x72, L"F3"}};
        auto found = names.find(key);
        return found == names.end() ? std::wstring() : found->second;
    }
};

TEST(Hotkeys, ReadHotkeyTakesTwoHexNumbersOrTheDefault) {
    const HotkeySetting fallback = {0x70, 4};
    struct Case {
        const wchar_t* stored;  // null: no such key
        HotkeySetting expected;
    } cases[] = {
        {L"70,1", {0x70, 1}},  {L"2E,9", {0x2E, 9}},   {L"50,2", {0x50, 2}}, {L"70, 1", {0x70, 1}},
        {L"ff,f", {0xFF, 0xF}}, {L"70", fallback},      {L"F1", fallback},    {L"70;1", fallback},
        {L"70 ,1", fallback},   {L",1", fallback},      {L"", fallback},      {nullptr, fallback},
    };
    for (const Case& c : cases) {
        FakeSettingsStore settings;
        if (c.stored != nullptr) {
            // The missing case writes nothing, so ReadHotkey finds no such key at all.
            settings.values[{L"Option", L"HK_StartRecord"}] = c.stored;
        }
        EXPECT_EQ(ReadHotkey(settings, L"HK_StartRecord", 0x70, 4), c.expected) << (c.stored ? "stored" : "missing");
    }
}

TEST(Hotkeys, WriteHotkeyStoresUpperCaseHexAndReadsBack) {
    FakeSettingsStore settings;
    WriteHotkey(settings, L"HK_PauseRepeat", 0x2E, 9);
    WriteHotkey(settings, L"HK_StopRecord", 0xBC, 0xA);

    // Each write is logged as section/key=value in upper-case hex, e.g. 0xBC with 0xA becomes
    // "BC,A".
    EXPECT_EQ(settings.writes, (std::vector<std::wstring>{L"Option/HK_PauseRepeat=2E,9", L"Option/HK_StopRecord=BC,A"}));
    EXPECT_EQ(ReadHotkey(settings, L"HK_StopRecord", 0x71, 1), (HotkeySetting{0xBC, 0xA}));
}

TEST(Hotkeys, DefaultsAreTheFiveDocumentedCombinations) {
    FakeSettingsStore noFile;
    EnglishKeyNames names;
    struct Case {
        // Held by reference, so the definitions are checked themselves rather than copies.
        const HotkeyDefinition& hotkey;
        int id;
        HotkeySetting setting;
    } cases[] = {
        {kStartRecordHotkey, 32774, {0x70, 4}}, {kStopRecordHotkey, 32771, {0x71, 1}},
        {kStartRepeatHotkey, 32775, {0x72, 4}}, {kStopRepeatHotkey, 32771, {0x71, 4}},
        {kPauseRepeatHotkey, 32793, {0x50, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hotkey.id, c.id);
        EXPECT_EQ(CurrentHotkey(noFile, c.hotkey), c.setting) << c.id;
    }
    // Default flags 4 put Alt before the key name.
    EXPECT_EQ(HotkeyText(kStartRecordHotkey, CurrentHotkey(noFile, kStartRecordHotkey), names), L"Alt + F1");
}

TEST(Hotkeys, PellaraHotkeysAreFixedWhateverTheSettingsSay) {
    FakeSettingsStore settings;
    // The profile's start-record hotkey stays {0x70, 1} despite this stored value.
    settings.values[{L"Option", L"HK_StartRecord"}] = L"50,2";
    EnglishKeyNames names;
    struct Case {
        const HotkeyDefinition& hotkey;
        int id;
        HotkeySetting setting;
        std::wstring conflict;
    } cases[] = {
        {*kPellaraProfile.startRecordHotkey, 32774, {0x70, 1}, L"Hotkey 'Shift + F1' conflict!"},
        {*kPellaraProfile.startRepeatHotkey, 32775, {0x72, 1}, L"Hotkey 'Shift + F3' conflict!"},
        {*kPellaraProfile.stopRecordHotkey, 32771, {0x71, 1}, L"Hotkey 'Shift + F2' conflict!"},
        {*kPellaraProfile.stopRepeatHotkey, 32771, {0x71, 1}, L"Hotkey 'Shift + F2' conflict!"},
    };
    for (const Case& c : cases) {
        HotkeySetting setting = CurrentHotkey(settings, c.hotkey);
        EXPECT_EQ(c.hotkey.id, c.id);
        EXPECT_EQ(setting, c.setting) << c.id;
        EXPECT_EQ(HotkeyConflictText(HotkeyText(c.hotkey, setting, names)), c.conflict);
    }
    // This profile has no pause hotkey at all.
    EXPECT_EQ(kPellaraProfile.pauseRepeatHotkey, nullptr);
}

TEST(Hotkeys, ToHotkeyModifiersTranslatesShiftCtrlAltOnly) {
    struct Case {
        unsigned flags;
        unsigned modifiers;
    } cases[] = {{0, 0}, {1, 4}, {2, 2}, {4, 1}, {7, 7}, {3, 6}, {5, 5}, {8, 0}, {9, 4}, {0xF2, 2}};
    for (const Case& c : cases) {
        // Shift's 1 becomes 4, Alt's 4 becomes 1 and Ctrl's 2 stays, while 8 and higher bits are
        // dropped: 9 gives 4 and 0xF2 gives 2.
        EXPECT_EQ(ToHotkeyModifiers(c.flags), c.modifiers) << c.flags;
    }
}

TEST(Hotkeys, FormatHotkeyTextNamesModifiersInFixedOrder) {
    EnglishKeyNames names;
    struct Case {
        unsigned flags;
        unsigned key;
        std::wstring text;
    } cases[] = {
        {2, 0x50, L"Ctrl + P"},
        {7, 0x70, L"Ctrl + Shift + Alt + F1"},
        {4, 0x70, L"Alt + F1"},
        {9, 0x2E, L"Shift + Delete"},   // the extended key's name
        {1, 0x2E, L"Shift + Num Del"},  // the same key code without the extended flag
        {2, 0xE8, L"Ctrl + "},          // a key the layout does not know
        {0, 0x72, L"F3"},
        {0, 0, L""},
    };
    for (const Case& c : cases) {
        // Names appear as Ctrl, Shift, Alt whatever the bit order; an unnamed key leaves "Ctrl + "
        // with nothing after it, and no flags and no key give empty text.
        EXPECT_EQ(FormatHotkeyText(c.flags, c.key, names), c.text) << c.flags << "," << c.key;
    }
}

TEST(Hotkeys, MainDialogActsOnStartHotkeysAsEachProgramDoes) {
    struct Case {
        const ProductProfile& profile;
        int id;
        bool optionsOpen;
        MainHotkeyAction action;
    } cases[] = {
        {kTevaloProfile, ID_HOTKEY_RECORD, false, MainHotkeyAction::RecordCommand},
        {kTevaloProfile, ID_HOTKEY_PLAY, false, MainHotkeyAction::RepeatSelectedRecord},
        {kTevaloProfile, ID_HOTKEY_RECORD, true, MainHotkeyAction::None},
        {kTevaloProfile, ID_HOTKEY_PLAY, true, MainHotkeyAction::None},
        {kTevaloProfile, ID_HOTKEY_STOP, false, MainHotkeyAction::None},
        {kPellaraProfile, ID_HOTKEY_RECORD, true, MainHotkeyAction::RecordCommand},
        {kPellaraProfile, ID_HOTKEY_PLAY, false, MainHotkeyAction::RepeatCommand},
        {kPellaraProfile, ID_HOTKEY_PLAY, true, MainHotkeyAction::RepeatCommand},
    };
    for (const Case& c : cases) {
        // kTevaloProfile ignores start hotkeys while the options are open and repeats the selected
        // record; kPellaraProfile acts either way and issues the plain repeat command.
        EXPECT_EQ(MainDialogHotkeyAction(c.profile, c.id, c.optionsOpen), c.action)
            << static_cast<const void*>(&c.profile) << " " << c.id << " " << c.optionsOpen;
    }
}

}  // namespace
