/*
 * Tests for loading and saving the repeat dialog's controls through a settings store, using
 * FakeSettingsStore for the INI file and kTevaloProfile or kPellaraProfile to pick the section.
 * Loading turns each stored value that is missing, unparsable or out of range into that control's
 * default. Saving writes every key in a fixed order. The saved numbers are the ones
 * InterpretRepeatControls reads from the same fields, and a save followed by a load gives back the
 * same fields.
 */
#include "app/RepeatOptions.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "ShellFakes.h"
#include "app/ProductProfile.h"
#include "engine/RunSettings.h"

namespace {

// Widens nothing and keeps each code unit as one char, so characters outside ASCII are not kept
// faithfully; it only builds labels for SCOPED_TRACE.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Fields showing anything but the defaults.
RepeatControls UnusualFields() {
    // Used by the round-trip test: if a field were never saved or loaded, it would come back as
    // its default and differ from the value here, so the check would catch it.
    RepeatControls fields;
    // Goes through SelectRepeatMode because setting only timeChecked would leave the default
    // onceChecked set as well, and load never returns two checked modes.
    SelectRepeatMode(fields, RepeatMode::Time);
    fields.timesText = L"7";
    fields.timeText = L"8";
    fields.timeUnitIndex = 0;
    fields.shutdownChecked = fields.noActivateChecked = fields.delayChecked = fields.randomDelayChecked = true;
    fields.delayHoursText = fields.delayMinutesText = fields.delaySecondsText = L"9";
    // 10 is the top slider position; RunSettingsTest checks positions 0 to 10, and load turns 11
    // into the default.
    fields.speedPosition = 10;
    return fields;
}

// Compares one field at a time so a failure names the field; it covers every field that
// UnusualFields sets.
void ExpectSameFields(const RepeatControls& actual, const RepeatControls& expected) {
    EXPECT_EQ(actual.onceChecked, expected.onceChecked);
    EXPECT_EQ(actual.timesChecked, expected.timesChecked);
    EXPECT_EQ(actual.timeChecked, expected.timeChecked);
    EXPECT_EQ(actual.timesText, expected.timesText);
    EXPECT_EQ(actual.timeText, expected.timeText);
    EXPECT_EQ(actual.timeUnitIndex, expected.timeUnitIndex);
    EXPECT_EQ(actual.shutdownChecked, expected.shutdownChecked);
    EXPECT_EQ(actual.noActivateChecked, expected.noActivateChecked);
    EXPECT_EQ(actual.delayChecked, expected.delayChecked);
    EXPECT_EQ(actual.delayHoursText, expected.delayHoursText);
    EXPECT_EQ(actual.delayMinutesText, expected.delayMinutesText);
    EXPECT_EQ(actual.delaySecondsText, expected.delaySecondsText);
    EXPECT_EQ(actual.randomDelayChecked, expected.randomDelayChecked);
    EXPECT_EQ(actual.speedPosition, expected.speedPosition);
}

TEST(RepeatOptions, LoadWithoutAFileGivesTheDialogsDefaults) {
    FakeSettingsStore noFile;

    RepeatOptions loaded = LoadRepeatOptions(noFile, kTevaloProfile);

    // Besides matching DefaultRepeatControls, the literal checks below fail if those defaults
    // change: Once checked, unit index 2, slider position 5 and an empty record.
    ExpectSameFields(loaded.fields, DefaultRepeatControls());
    EXPECT_TRUE(loaded.fields.onceChecked);
    EXPECT_EQ(loaded.fields.timeUnitIndex, 2);
    EXPECT_EQ(loaded.fields.speedPosition, 5);
    EXPECT_EQ(loaded.record, L"");
}

// A value that does not parse, or that its control cannot show, gives that value's default, so a
// damaged file still gives one checked mode, positive counts, a listed unit and a slider position.
TEST(RepeatOptions, LoadFallsBackToTheDefaultOfEachValueThatDoesNotParse) {
    // Exactly one of the two member pointers is non-null and picks the field checked. For example,
    // "15 min" keeps its leading digits as "15", "-5" for minutes gives "0", "0" repeats gives
    // "1", and "99999999999" is clamped to "2147483647". Unit 4 gives unit 2 and speed 11 gives
    // speed 5, while speed 0 is kept.
    struct Case {
        const wchar_t* key;
        const wchar_t* stored;
        std::wstring RepeatControls::*text;  // the field checked, or
        int RepeatControls::*number;         // this one
        std::wstring expectedText;
        int expectedNumber;
    } cases[] = {
        {L"RepeatTimes", L"12", &RepeatControls::timesText, nullptr, L"12", 0},
        {L"RepeatTimes", L"many", &RepeatControls::timesText, nullptr, L"1", 0},
        {L"RepeatTimes", L"-7", &RepeatControls::timesText, nullptr, L"1", 0},
        {L"RepeatTimes", L"0", &RepeatControls::timesText, nullptr, L"1", 0},
        {L"RepeatTime", L"", &RepeatControls::timeText, nullptr, L"1", 0},
        {L"RepeatTime", L"-1", &RepeatControls::timeText, nullptr, L"1", 0},
        {L"DelayMin", L"15 min", &RepeatControls::delayMinutesText, nullptr, L"15", 0},
        {L"DelayMin", L"-5", &RepeatControls::delayMinutesText, nullptr, L"0", 0},
        {L"DelayHour", L"x", &RepeatControls::delayHoursText, nullptr, L"0", 0},
        {L"DelaySec", L"99999999999", &RepeatControls::delaySecondsText, nullptr, L"2147483647", 0},
        {L"RepeatTimeType", L"3", nullptr, &RepeatControls::timeUnitIndex, L"", 3},
        {L"RepeatTimeType", L"", nullptr, &RepeatControls::timeUnitIndex, L"", 2},
        {L"RepeatTimeType", L"-1", nullptr, &RepeatControls::timeUnitIndex, L"", 2},
        {L"RepeatTimeType", L"4", nullptr, &RepeatControls::timeUnitIndex, L"", 2},
        {L"Speed", L"0", nullptr, &RepeatControls::speedPosition, L"", 0},
        {L"Speed", L"fast", nullptr, &RepeatControls::speedPosition, L"", 5},
        {L"Speed", L"11", nullptr, &RepeatControls::speedPosition, L"", 5},
        {L"Speed", L"-3", nullptr, &RepeatControls::speedPosition, L"", 5},
    };
    for (const Case& c : cases) {
        FakeSettingsStore settings;
        // Only one key is stored in each case, so every other field loads its default and only the
        // field under test can differ.
        settings.values[{L"TVLOpt", c.key}] = c.stored;
        RepeatControls fields = LoadRepeatOptions(settings, kTevaloProfile).fields;
        SCOPED_TRACE(Narrow(std::wstring(c.key) + L"=" + c.stored));
        if (c.text) {
            EXPECT_EQ(fields.*c.text, c.expectedText);
        } else {
            EXPECT_EQ(fields.*c.number, c.expectedNumber);
        }
    }
}

// Mode names and the Shutdown switch have to match the whole value exactly and with the same case:
// "times" and "Forever" fall back to Once, and "yes" or "1 " leave Shutdown clear. Whatever is
// stored, exactly one radio button ends up checked.
TEST(RepeatOptions, LoadChecksExactlyOneModeAndBoxesOnlyForOne) {
    struct Case {
        const wchar_t* key;
        const wchar_t* stored;
        bool once, times, time;  // radio buttons after loading
        bool shutdown;
    } cases[] = {
        {L"RepeatType", L"Times", false, true, false, false},
        {L"RepeatType", L"Time", false, false, true, false},
        {L"RepeatType", L"times", true, false, false, false},
        {L"RepeatType", L"Forever", true, false, false, false},
        {L"RepeatType", L"", true, false, false, false},
        {L"Shutdown", L"1", true, false, false, true},
        {L"Shutdown", L"yes", true, false, false, false},
        {L"Shutdown", L"1 ", true, false, false, false},
    };
    for (const Case& c : cases) {
        FakeSettingsStore settings;
        settings.values[{L"TVLOpt", c.key}] = c.stored;
        RepeatControls fields = LoadRepeatOptions(settings, kTevaloProfile).fields;
        SCOPED_TRACE(Narrow(c.stored));
        EXPECT_EQ(fields.onceChecked, c.once);
        EXPECT_EQ(fields.timesChecked, c.times);
        EXPECT_EQ(fields.timeChecked, c.time);
        EXPECT_EQ(fields.shutdownChecked, c.shutdown);
    }
}

// What is saved is what the run reads from the same fields.
TEST(RepeatOptions, SavedNumbersAreTheOnesTheRunReads) {
    // Each typed text goes into both the repeat count and the delay seconds. A count below 1 or
    // without digits is saved as 1, while the delay falls back to 0. Leading digits are kept
    // ("12x" gives 12), and a value too large is saved as 2147483647 in both.
    struct Case {
        const wchar_t* typed;
        const wchar_t* savedCount;
        const wchar_t* savedDelay;
    } cases[] = {
        {L"3", L"3", L"3"},     {L"0", L"1", L"0"},  {L"", L"1", L"0"}, {L"-5", L"1", L"0"},
        {L"12x", L"12", L"12"}, {L"99999999999", L"2147483647", L"2147483647"},
    };
    for (const Case& c : cases) {
        RepeatOptions options{DefaultRepeatControls(), L""};
        SelectRepeatMode(options.fields, RepeatMode::Times);
        options.fields.timesText = c.typed;
        // The delay box has to be checked, or InterpretRepeatControls reports a delay of 0
        // whatever was typed, and the delay comparison below would not test the parse.
        options.fields.delayChecked = true;
        options.fields.delaySecondsText = c.typed;
        FakeSettingsStore settings;

        SaveRepeatOptions(settings, kTevaloProfile, options);

        SCOPED_TRACE(Narrow(c.typed));
        EXPECT_EQ(settings.ReadSetting(L"TVLOpt", L"RepeatTimes", L""), c.savedCount);
        EXPECT_EQ(settings.ReadSetting(L"TVLOpt", L"DelaySec", L""), c.savedDelay);
        RunSettings run = InterpretRepeatControls(options.fields);
        // Compares the saved text with the run's numbers written out as text, so the two must
        // agree digit for digit, including the clamped 2147483647.
        EXPECT_EQ(std::to_wstring(run.count), c.savedCount);
        EXPECT_EQ(std::to_wstring(run.delaySeconds), c.savedDelay);
    }
}

TEST(RepeatOptions, SaveWritesEveryKeyInOrder) {
    FakeSettingsStore settings;
    // The record path contains characters outside ASCII and has to be written back unchanged as
    // the last key.
    RepeatOptions options{DefaultRepeatControls(), L"C:\\Records\\Жук.teva"};
    SelectRepeatMode(options.fields, RepeatMode::Times);
    options.fields.timesText = L"0";
    options.fields.timeText = L"";
    options.fields.timeUnitIndex = -1;
    options.fields.noActivateChecked = true;
    options.fields.delayChecked = true;
    options.fields.delayHoursText = L"2";
    options.fields.delayMinutesText = L"";
    options.fields.delaySecondsText = L"x";
    options.fields.speedPosition = 8;

    SaveRepeatOptions(settings, kTevaloProfile, options);

    EXPECT_EQ(settings.writes, (std::vector<std::wstring>{
                                   L"TVLOpt/RepeatType=Times", L"TVLOpt/RepeatTimes=1", L"TVLOpt/RepeatTime=1",
                                   L"TVLOpt/RepeatTimeType=-1", L"TVLOpt/Shutdown=0", L"TVLOpt/NoAct=1",
                                   L"TVLOpt/Delay=1", L"TVLOpt/DelayHour=2", L"TVLOpt/DelayMin=0",
                                   L"TVLOpt/DelaySec=0", L"TVLOpt/RandDelay=0", L"TVLOpt/Speed=8",
                                   L"TVLOpt/Record=C:\\Records\\Жук.teva"}));
}

// The Pellara profile writes to PLOpt and has no NoAct key. With an empty record no Record key is
// written, so eleven writes are expected, against thirteen for Tevalo.
TEST(RepeatOptions, PellaraSavesToItsSectionWithoutNoAct) {
    FakeSettingsStore settings;
    RepeatOptions options{DefaultRepeatControls(), L""};
    options.fields.shutdownChecked = true;

    SaveRepeatOptions(settings, kPellaraProfile, options);

    EXPECT_EQ(settings.writes, (std::vector<std::wstring>{
                                   L"PLOpt/RepeatType=Once", L"PLOpt/RepeatTimes=1", L"PLOpt/RepeatTime=1",
                                   L"PLOpt/RepeatTimeType=2", L"PLOpt/Shutdown=1", L"PLOpt/Delay=0",
                                   L"PLOpt/DelayHour=0", L"PLOpt/DelayMin=0", L"PLOpt/DelaySec=0",
                                   L"PLOpt/RandDelay=0", L"PLOpt/Speed=5"}));
}

TEST(RepeatOptions, SaveWithoutSelectionKeepsTheSavedRecordAndNoModeWritesEmpty) {
    FakeSettingsStore settings;
    settings.values[{L"TVLOpt", L"Record"}] = L"C:\\Records\\before.teva";
    RepeatOptions options{DefaultRepeatControls(), L""};
    // With Once cleared and the other two modes clear by default, no mode is selected.
    options.fields.onceChecked = false;

    SaveRepeatOptions(settings, kTevaloProfile, options);

    EXPECT_EQ(settings.ReadSetting(L"TVLOpt", L"Record", L""), L"C:\\Records\\before.teva");
    // Reading with "?" as the default shows that RepeatType was written as an empty value, not
    // skipped.
    EXPECT_EQ(settings.ReadSetting(L"TVLOpt", L"RepeatType", L"?"), L"");
}

// UnusualFields makes every field differ from its default, so any value lost between save and load
// shows up as a difference.
TEST(RepeatOptions, SavedOptionsLoadBackUnchanged) {
    FakeSettingsStore settings;
    RepeatOptions saved{UnusualFields(), L"C:\\Records\\a.teva"};
    SaveRepeatOptions(settings, kTevaloProfile, saved);

    RepeatOptions loaded = LoadRepeatOptions(settings, kTevaloProfile);

    ExpectSameFields(loaded.fields, saved.fields);
    EXPECT_EQ(loaded.record, saved.record);
}

}  // namespace
