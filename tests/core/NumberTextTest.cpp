#include "controls/NumberText.h"

#include <gtest/gtest.h>

namespace {

constexpr NumberRange kRepeatCount = {1, 10000000};
constexpr NumberRange kAnything = {};

TEST(NumberText, ValidateTextTellsNumbersFromTheRest) {
    struct Case {
        const wchar_t* text;
        NumberRange range;
        NumberValidation expected;
    } cases[] = {
        {L"5", kRepeatCount, NumberValidation::Valid},
        {L"5 ", kRepeatCount, NumberValidation::Valid},
        {L" 2.5", kRepeatCount, NumberValidation::Valid},
        {L"1e3", kRepeatCount, NumberValidation::Valid},
        {L"5x", kRepeatCount, NumberValidation::NotANumber},
        {L"", kRepeatCount, NumberValidation::NotANumber},
        {L" ", kRepeatCount, NumberValidation::NotANumber},
        {L"abc", kRepeatCount, NumberValidation::NotANumber},
        {L"nan", kAnything, NumberValidation::NotANumber},
        {L"inf", kAnything, NumberValidation::NotANumber},
        {L"-", kRepeatCount, NumberValidation::LoneSign},
        {L"+", kAnything, NumberValidation::LoneSign},
        {L"0", kRepeatCount, NumberValidation::OutOfRange},
        {L"10000001", kRepeatCount, NumberValidation::OutOfRange},
        {L"-3", kAnything, NumberValidation::Valid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidateText(c.text, c.range), c.expected) << "'" << testing::PrintToString(std::wstring(c.text))
                                                             << "'";
    }
}

TEST(NumberText, OnlyFailuresHaveAMessage) {
    EXPECT_EQ(ValidationMessage(NumberValidation::OutOfRange), L"Given value is out of range.\n");
    EXPECT_EQ(ValidationMessage(NumberValidation::NotANumber), L"Characters must be a number.\n");
    EXPECT_EQ(ValidationMessage(NumberValidation::LoneSign), L"");
    EXPECT_EQ(ValidationMessage(NumberValidation::Valid), L"");
}

TEST(NumberText, AValueWithAFractionKeepsLaterValuesAtThatManyDecimals) {
    std::uint8_t decimals = 0;
    EXPECT_EQ(FormatNumber(decimals, 3), L"3");
    EXPECT_EQ(FormatNumber(decimals, 0.5f), L"0.5");
    EXPECT_EQ(FormatNumber(decimals, 2), L"2.0");
    EXPECT_EQ(MakeFormat(decimals, 0.25f), L"%.2f");
    EXPECT_EQ(FormatNumber(decimals, 7), L"7.00");
}

TEST(NumberText, LargeWholeNumbersStayWhole) {
    std::uint8_t decimals = 0;
    EXPECT_EQ(FormatNumber(decimals, 1500001), L"1500001");
    EXPECT_EQ(FormatNumber(decimals, 10000000), L"10000000");
    EXPECT_EQ(FormatNumber(decimals, 0.000025f), L"0.000025");
}

TEST(NumberText, ChangeByStepsFromTheTextAndStaysInRange) {
    struct Case {
        const wchar_t* text;
        float delta;
        int steps;
        NumberRange range;
        float expected;
    } cases[] = {
        {L"5", 1, 1, kRepeatCount, 6},
        {L"5", 1, -1, kRepeatCount, 4},
        {L"abc", 1, 1, kRepeatCount, 1},   // unreadable text counts as 0
        {L"abc", 1, 5, kRepeatCount, 5},
        {L"1", 1, -1, kRepeatCount, 1},    // the lower end holds
        {L"10000000", 1, 1, kRepeatCount, 10000000},
        {L"0", 0.5f, 3, kAnything, 1.5f},
        {L"7x", 1, 1, kRepeatCount, 8},    // "%f" reads the leading number
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ChangeBy(c.text, c.delta, c.steps, c.range), c.expected)
            << testing::PrintToString(std::wstring(c.text)) << " " << c.steps;
    }
}

TEST(NumberText, SpinPositionGoesBackToTheMiddleBeforeAnEnd) {
    struct Case {
        int position;
        int delta;
        bool recentre;
    } cases[] = {
        {500, 1, false}, {500, -1, false}, {0, 1, true},   {1, 1, true},   {2, 1, false},
        {998, 1, false}, {999, 1, true},   {1000, 1, true}, {0, -1, true}, {1, -1, true},
        {2, -1, false},  {999, -1, true},  {600, 100, false}, {900, 100, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinNeedsRecentring(c.position, c.delta), c.recentre) << c.position << " " << c.delta;
    }
}

}  // namespace
