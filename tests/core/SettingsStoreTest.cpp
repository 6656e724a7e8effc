#include "app/SettingsStore.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "ShellFakes.h"

namespace {

TEST(ProgramSettings, SwitchesCompareTheWholeValueExactly) {
    struct Case {
        const wchar_t* stored;  // null: no such key
        bool moveNoStop;        // the same rule holds for "NoProgWnd"
        bool userControlTip;
    } cases[] = {
        {nullptr, false, true}, {L"1", true, true},  {L"0", false, false}, {L"", false, true},
        {L"yes", false, true},  {L"1 ", false, true}, {L"00", false, true},
    };
    for (const Case& c : cases) {
        FakeSettingsStore settings;
        if (c.stored != nullptr) {
            for (const wchar_t* key : {L"MoveNoStop", L"NoProgWnd", L"UserCtrlTip"}) {
                settings.values[{L"Option", key}] = c.stored;
            }
        }
        SCOPED_TRACE(c.stored ? std::string(c.stored, c.stored + std::wcslen(c.stored)) : "missing");
        EXPECT_EQ(ReadMoveNoStop(settings), c.moveNoStop);
        EXPECT_EQ(ReadNoProgressWindow(settings), c.moveNoStop);
        EXPECT_EQ(ReadUserControlTip(settings), c.userControlTip);
    }
}

TEST(ProgramSettings, MainWindowCornerIsReadOnlyWhenBothNumbersAreStored) {
    FakeSettingsStore settings;
    WriteMainWindowCorner(settings, -1200, 40);
    int left = 7;
    int top = 7;
    ASSERT_TRUE(ReadMainWindowCorner(settings, left, top));
    EXPECT_EQ(left, -1200);
    EXPECT_EQ(top, 40);

    for (const wchar_t* broken : {L"", L"left"}) {
        settings.values[{L"Option", L"MainWindowTop"}] = broken;
        left = top = 7;
        EXPECT_FALSE(ReadMainWindowCorner(settings, left, top));
        EXPECT_EQ(left, 7);
    }
    EXPECT_FALSE(ReadMainWindowCorner(FakeSettingsStore(), left, top));
}

}  // namespace
