/*
 * Tests the pure part of the run engine: the speed slider's delay factors, how ParseEditNumber
 * reads edit-box text, and how InterpretRepeatControls turns the dialog's fields into a mode,
 * count, time span and delay.
 */
#include "engine/RunSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(RunSettings, SpeedSliderScalesDelays) {
    // Positions 0 to 5 give 6 minus the position, and positions above 5 give one over (position
    // minus 4): position 7 gives 1/3. The middle position 5 leaves delays as recorded.
    const double expected[] = {6, 5, 4, 3, 2, 1, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6};
    for (int position = 0; position <= 10; ++position) {
        EXPECT_DOUBLE_EQ(SpeedFactorAt(position), expected[position]) << position;
    }
}

TEST(RunSettings, EditNumbersFallBackWhenThereAreNoDigits) {
    struct {
        const wchar_t* text;
        std::uint32_t fallback;
        std::uint32_t expected;
    } cases[] = {
        {L"3", 1, 3}, {L"", 1, 1}, {L"abc", 1, 1}, {L" 42", 0, 42}, {L"12x", 0, 12}, {L"-5", 1, 1},
        {L"99999999999", 1, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseEditNumber(c.text, c.fallback), c.expected) << c.text;
    }
}

TEST(RunSettings, ModesCountsSpansAndDelays) {
    RepeatControls times;
    times.timesChecked = true;
    times.timesText = L"3";
    RunSettings settings = InterpretRepeatControls(times);
    EXPECT_EQ(settings.mode, RepeatMode::Times);
    EXPECT_EQ(settings.count, 3u);

    times.timesText = L"4294967295";
    // Even the largest 32-bit count stays below kNoPassLimit, which only Time mode uses.
    EXPECT_LT(InterpretRepeatControls(times).count, kNoPassLimit) << "a count never means 'no limit'";

    RepeatControls none;
    EXPECT_EQ(InterpretRepeatControls(none).mode, RepeatMode::Once);
    EXPECT_EQ(InterpretRepeatControls(none).count, 1u);

    // "2" in each unit: unit 0 gives 2 ms, unit 1 gives 2000 (seconds), unit 2 gives 120000
    // (minutes) and unit 3 gives 7200000 (hours). Index -1 falls back to minutes.
    const std::pair<int, std::uint64_t> units[] = {{0, 2}, {1, 2000}, {2, 120000}, {3, 7200000}, {-1, 120000}};
    for (auto [unit, span] : units) {
        RepeatControls time;
        time.timeChecked = true;
        time.timeText = L"2";
        time.timeUnitIndex = unit;
        settings = InterpretRepeatControls(time);
        EXPECT_EQ(settings.mode, RepeatMode::Time);
        EXPECT_EQ(settings.count, kNoPassLimit);
        EXPECT_EQ(settings.spanMilliseconds, span) << unit;
    }

    RepeatControls delay;
    delay.delayChecked = true;
    delay.delayHoursText = L"1";
    delay.delayMinutesText = L"";
    delay.delaySecondsText = L"5";
    delay.randomDelayChecked = true;
    settings = InterpretRepeatControls(delay);
    // 1 hour, an empty minutes box read as 0, and 5 seconds give 3600 + 0 + 5 = 3605.
    EXPECT_EQ(settings.delaySeconds, 3605u);
    EXPECT_TRUE(settings.randomDelay);

    delay.delayChecked = false;
    settings = InterpretRepeatControls(delay);
    EXPECT_EQ(settings.delaySeconds, 0u);
    EXPECT_FALSE(settings.randomDelay) << "the random box only counts with the delay box";
}

}  // namespace
