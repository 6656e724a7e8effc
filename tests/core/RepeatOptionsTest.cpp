#include "app/RepeatOptions.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "ShellFakes.h"
#include "app/ProductProfile.h"

namespace {

// Controls showing anything but the defaults, so a load that sets them is visible.
FakeRepeatOptionControls UnusualControls() {
    FakeRepeatOptionControls controls;
    SelectRepeatMode(controls, RepeatMode::Time);
    controls.countText = L"7";
    controls.durationText = L"8";
    controls.unitIndex = 0;
    for (bool& checked : controls.boxChecked) checked = true;
    for (std::wstring& text : controls.delayText) text = L"9";
    controls.speed = 10;
    return controls;
}

TEST(RepeatOptions, LoadWithoutAFileGivesTheDefaults) {
    FakeSettingsStore noFile;
    FakeRepeatOptionControls controls = UnusualControls();

    LoadRepeatOptions(noFile, kTevaloProfile, controls);

    EXPECT_TRUE(controls.IsRepeatModeChecked(RepeatMode::Once));
    EXPECT_FALSE(controls.IsRepeatModeChecked(RepeatMode::Times));
    EXPECT_FALSE(controls.IsRepeatModeChecked(RepeatMode::Time));
    EXPECT_EQ(controls.countText, L"1");
    EXPECT_EQ(controls.durationText, L"1");
    EXPECT_EQ(controls.unitIndex, 2);
    for (bool checked : controls.boxChecked) EXPECT_FALSE(checked);
    for (const std::wstring& text : controls.delayText) EXPECT_EQ(text, L"0");
    EXPECT_EQ(controls.speed, 5);
    EXPECT_EQ(controls.selectedRecord, L"");
}

TEST(RepeatOptions, LoadComparesWordsAndSwitchesExactly) {
    struct Case {
        const wchar_t* key;
        const wchar_t* stored;
        bool once, times, time;  // radio buttons after loading
        bool shutdown;
    } cases[] = {
        {L"RepeatType", L"Times", false, true, false, false},
        {L"RepeatType", L"Time", false, false, true, false},
        {L"RepeatType", L"times", false, false, false, false},
        {L"RepeatType", L"Forever", false, false, false, false},
        {L"Shutdown", L"1", true, false, false, true},
        {L"Shutdown", L"yes", true, false, false, false},
        {L"Shutdown", L"true", true, false, false, false},
        {L"Shutdown", L"1 ", true, false, false, false},
    };
    for (const Case& c : cases) {
        FakeSettingsStore settings;
        settings.values[{L"TVLOpt", c.key}] = c.stored;
        FakeRepeatOptionControls controls;
        LoadRepeatOptions(settings, kTevaloProfile, controls);
        SCOPED_TRACE(std::string(c.stored, c.stored + std::wcslen(c.stored)));
        EXPECT_EQ(controls.IsRepeatModeChecked(RepeatMode::Once), c.once);
        EXPECT_EQ(controls.IsRepeatModeChecked(RepeatMode::Times), c.times);
        EXPECT_EQ(controls.IsRepeatModeChecked(RepeatMode::Time), c.time);
        EXPECT_EQ(controls.IsBoxChecked(RepeatOptionBox::Shutdown), c.shutdown);
    }
}

TEST(RepeatOptions, LoadKeepsFieldsWhoseValueDoesNotParse) {
    FakeSettingsStore settings;
    settings.values[{L"TVLOpt", L"RepeatTimes"}] = L"many";
    settings.values[{L"TVLOpt", L"RepeatTime"}] = L"0";
    settings.values[{L"TVLOpt", L"RepeatTimeType"}] = L"";
    settings.values[{L"TVLOpt", L"DelayMin"}] = L"15 min";
    settings.values[{L"TVLOpt", L"Speed"}] = L"fast";
    settings.values[{L"TVLOpt", L"Record"}] = L"C:\\Records\\a.teva";
    FakeRepeatOptionControls controls = UnusualControls();

    LoadRepeatOptions(settings, kTevaloProfile, controls);

    EXPECT_EQ(controls.countText, L"7");
    EXPECT_EQ(controls.durationText, L"1");  // 0 becomes 1
    EXPECT_EQ(controls.unitIndex, 0);
    EXPECT_EQ(controls.delayText[static_cast<int>(DelayField::Minutes)], L"15");
    EXPECT_EQ(controls.speed, 10);
    EXPECT_EQ(controls.selectedRecord, L"C:\\Records\\a.teva");
}

TEST(RepeatOptions, SaveWritesEveryKeyInOrder) {
    FakeSettingsStore settings;
    FakeRepeatOptionControls controls;
    SelectRepeatMode(controls, RepeatMode::Times);
    controls.countText = L"0";
    controls.durationText = L"";
    controls.unitIndex = -1;
    controls.boxChecked[static_cast<int>(RepeatOptionBox::NoActivate)] = true;
    controls.boxChecked[static_cast<int>(RepeatOptionBox::Delay)] = true;
    controls.delayText[0] = L"2";
    controls.delayText[1] = L"";
    controls.delayText[2] = L"x";
    controls.speed = 8;
    controls.selectedRecord = L"C:\\Records\\Жук.teva";

    SaveRepeatOptions(settings, kTevaloProfile, controls);

    EXPECT_EQ(settings.writes, (std::vector<std::wstring>{
                                   L"TVLOpt/RepeatType=Times", L"TVLOpt/RepeatTimes=1", L"TVLOpt/RepeatTime=1",
                                   L"TVLOpt/RepeatTimeType=-1", L"TVLOpt/Shutdown=0", L"TVLOpt/NoAct=1",
                                   L"TVLOpt/Delay=1", L"TVLOpt/DelayHour=2", L"TVLOpt/DelayMin=0",
                                   L"TVLOpt/DelaySec=0", L"TVLOpt/RandDelay=0", L"TVLOpt/Speed=8",
                                   L"TVLOpt/Record=C:\\Records\\Жук.teva"}));
}

TEST(RepeatOptions, PellaraSavesToItsSectionWithoutNoAct) {
    FakeSettingsStore settings;
    FakeRepeatOptionControls controls;
    controls.boxChecked[static_cast<int>(RepeatOptionBox::Shutdown)] = true;

    SaveRepeatOptions(settings, kPellaraProfile, controls);

    EXPECT_EQ(settings.writes, (std::vector<std::wstring>{
                                   L"PLOpt/RepeatType=Once", L"PLOpt/RepeatTimes=1", L"PLOpt/RepeatTime=1",
                                   L"PLOpt/RepeatTimeType=2", L"PLOpt/Shutdown=1", L"PLOpt/Delay=0",
                                   L"PLOpt/DelayHour=0", L"PLOpt/DelayMin=0", L"PLOpt/DelaySec=0",
                                   L"PLOpt/RandDelay=0", L"PLOpt/Speed=5"}));
}

TEST(RepeatOptions, SaveWithoutSelectionKeepsTheSavedRecordAndNoModeWritesEmpty) {
    FakeSettingsStore settings;
    settings.values[{L"TVLOpt", L"Record"}] = L"C:\\Records\\before.teva";
    FakeRepeatOptionControls controls;
    for (bool& checked : controls.modeChecked) checked = false;

    SaveRepeatOptions(settings, kTevaloProfile, controls);

    EXPECT_EQ(settings.ReadSetting(L"TVLOpt", L"Record", L""), L"C:\\Records\\before.teva");
    EXPECT_EQ(settings.ReadSetting(L"TVLOpt", L"RepeatType", L"?"), L"");
}

TEST(RepeatOptions, SavedOptionsLoadBackUnchanged) {
    FakeSettingsStore settings;
    FakeRepeatOptionControls saved = UnusualControls();
    saved.selectedRecord = L"C:\\Records\\a.teva";
    SaveRepeatOptions(settings, kTevaloProfile, saved);

    FakeRepeatOptionControls loaded;
    LoadRepeatOptions(settings, kTevaloProfile, loaded);

    for (RepeatMode mode : {RepeatMode::Once, RepeatMode::Times, RepeatMode::Time}) {
        EXPECT_EQ(loaded.IsRepeatModeChecked(mode), saved.IsRepeatModeChecked(mode));
    }
    EXPECT_EQ(loaded.countText, saved.countText);
    EXPECT_EQ(loaded.durationText, saved.durationText);
    EXPECT_EQ(loaded.unitIndex, saved.unitIndex);
    for (int box = 0; box < 4; ++box) EXPECT_EQ(loaded.boxChecked[box], saved.boxChecked[box]) << box;
    for (int field = 0; field < 3; ++field) EXPECT_EQ(loaded.delayText[field], saved.delayText[field]);
    EXPECT_EQ(loaded.speed, saved.speed);
    EXPECT_EQ(loaded.selectedRecord, saved.selectedRecord);
}

}  // namespace
