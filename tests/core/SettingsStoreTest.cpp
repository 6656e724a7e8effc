/*
 * Tests the reading and writing of program-wide settings in the Option section. Boolean switches
 * compare the whole stored value. The main window's corner is used only when both numbers parse.
 * The follow-windows settings fall back or clamp per value, and writing them then reading again
 * gives the same result.
 */
#include "app/SettingsStore.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "ShellFakes.h"

namespace {

TEST(ProgramSettings, SwitchesCompareTheWholeValueExactly) {
    struct Case {
        // MoveNoStop and NoProgWnd are on only for exactly "1", while UserCtrlTip is off only for
        // exactly "0". So "00", "1 " and "yes" leave each switch at the value it has when the key
        // is missing.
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
            // The same text is stored under all three keys, so one case checks all three readers.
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
    // A negative left coordinate has to survive the write and the read.
    WriteMainWindowCorner(settings, -1200, 40);
    // Starting the outputs at 7 shows whether the reader wrote to them.
    int left = 7;
    int top = 7;
    ASSERT_TRUE(ReadMainWindowCorner(settings, left, top));
    EXPECT_EQ(left, -1200);
    EXPECT_EQ(top, 40);

    for (const wchar_t* broken : {L"", L"left"}) {
        settings.values[{L"Option", L"MainWindowTop"}] = broken;
        left = top = 7;
        // A top value that is empty or not a number makes the whole read fail, and left keeps its
        // 7, so no half-read corner is returned.
        EXPECT_FALSE(ReadMainWindowCorner(settings, left, top));
        EXPECT_EQ(left, 7);
    }
    EXPECT_FALSE(ReadMainWindowCorner(FakeSettingsStore(), left, top));
}

TEST(ProgramSettings, FollowWindowsReadsItsThreeValues) {
    struct Case {
        const wchar_t* on;
        const wchar_t* wait;
        const wchar_t* goOn;
        bool withChoices;
        FollowWindowsSettings expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, true, {false, 10, false}},
        {L"1", L"25", L"1", true, {true, 25, true}},
        {L"1", L"25", L"1", false, {true, 10, false}},
        {L"yes", L"abc", L"0", true, {false, 10, false}},
        {L"1", L"0", L"2", true, {true, 0, false}},
        {L"1", L"-4", nullptr, true, {true, 10, false}},
        {L"1", L"99999", nullptr, true, {true, 3600, false}},
    };
    for (const Case& c : cases) {
        FakeSettingsStore settings;
        const std::pair<const wchar_t*, const wchar_t*> stored[] = {
            {L"FollowWnd", c.on}, {L"FollowWait", c.wait}, {L"FollowGoOn", c.goOn}};
        for (const auto& [key, value] : stored) {
            if (value != nullptr) {
                settings.values[{L"Option", key}] = value;
            }
        }
        FollowWindowsSettings read = ReadFollowWindows(settings, c.withChoices);
        EXPECT_EQ(read.on, c.expected.on);
        EXPECT_EQ(read.waitSeconds, c.expected.waitSeconds);
        EXPECT_EQ(read.goOnWhenMissing, c.expected.goOnWhenMissing);

        FakeSettingsStore written;
        // Writing what was read and reading it back must give the same three values, with or
        // without the choices.
        WriteFollowWindows(written, read, c.withChoices);
        FollowWindowsSettings again = ReadFollowWindows(written, c.withChoices);
        EXPECT_EQ(again.on, read.on);
        EXPECT_EQ(again.waitSeconds, read.waitSeconds);
        EXPECT_EQ(again.goOnWhenMissing, read.goOnWhenMissing);
    }
}

}  // namespace
