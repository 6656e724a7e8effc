#include "app/OptionsRules.h"

#include <gtest/gtest.h>

#include <vector>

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


TEST(OptionsRules, HotkeysWindowsWouldTakeForOneAreFound) {
    constexpr unsigned F2 = 0x71;
    struct Case {
        std::vector<HotkeySetting> hotkeys;
        bool found;
        int first, second;
    } cases[] = {
        {{{0x70, 4}, {F2, 1}, {0x72, 4}, {F2, 4}, {'P', 2}}, false, 0, 0},
        {{{0x70, 4}, {F2, 4}, {0x72, 4}, {F2, 4}, {'P', 2}}, true, 1, 3},
        {{{F2, 1}, {F2, 1 | 8}}, true, 0, 1},  // the extended-key flag is no part of a hotkey
        {{{F2, 1}, {F2, 2}, {0x72, 1}}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int first = 0;
        int second = 0;
        EXPECT_EQ(FindDuplicateHotkeys(c.hotkeys, first, second), c.found);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

}  // namespace
