#include "app/OptionsRules.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsRules, HotkeyControlValueHoldsKeyLowAndModifiersHigh) {
    EXPECT_EQ(HotkeyControlValue({0x74, kHotkeyShift}), 0x174u);
    EXPECT_EQ(HotkeyFromControlValue(0x374), (HotkeySetting{0x74, kHotkeyShift | kHotkeyControl}));
    EXPECT_EQ(HotkeyFromControlValue(0), (HotkeySetting{0, 0}));
}

TEST(OptionsRules, EmptiedHotkeyControlStoresTheDefault) {
    struct Case {
        const HotkeyDefinition* hotkey;
        HotkeySetting shown;
        HotkeySetting stored;
    } cases[] = {
        {&kPauseRepeatHotkey, {0, 0}, {0x50, kHotkeyControl}},
        {&kStartRecordHotkey, {0, 0}, {0x70, kHotkeyAlt}},
        {&kStartRecordHotkey, {0x74, kHotkeyShift}, {0x74, kHotkeyShift}},
        {&kStopRepeatHotkey, {0x41, 0}, {0x41, 0}},  // no modifier is accepted as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HotkeyToStore(c.shown, *c.hotkey), c.stored) << c.hotkey->settingsKey;
    }
}

TEST(OptionsRules, RecordDirectoryIsKeptAsTypedOrLosesTrailingBackslashes) {
    struct Case {
        const wchar_t* typed;
        bool drop;
        const wchar_t* expected;
    } cases[] = {
        {L"D:\\Records\\", false, L"D:\\Records\\"},
        {L" D:\\Records ", false, L" D:\\Records "},
        {L"D:\\Records\\\\\\", true, L"D:\\Records"},
        {L"C:\\", true, L"C:"},
        {L"D:\\Records", true, L"D:\\Records"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordDirectoryFromOptions(c.typed, c.drop), c.expected) << c.typed;
    }
}

}  // namespace
