/*
 * Turns the main dialog's repeat controls into RunSettings. Edit texts are read as saturating
 * decimal numbers, and counts and delays are clamped. The time unit's index becomes milliseconds
 * and the slider position becomes a multiplier on the recorded delays. When both the times and the
 * time box are checked, times wins; with neither, the Once defaults stay.
 */
#include "RunSettings.h"

#include <algorithm>
#include <cwctype>

namespace {

// The largest positive 32-bit signed value, and the upper bound for every count and delay field.
constexpr std::uint32_t kLargestFieldNumber = 0x7FFFFFFF;

std::uint64_t TimeUnitMilliseconds(int unitIndex) {
    switch (unitIndex) {
    case 0: return 1;        // "ms"
    case 1: return 1000;     // "second"
    case 2: return 60000;    // "minute"
    case 3: return 3600000;  // "hour"
    // Any other index is read as minutes.
    default: return 60000;
    }
}

}  // namespace

std::uint32_t ParseEditNumber(std::wstring_view text, std::uint32_t fallback) {
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(text[i])) {
        ++i;
    }
    if (i == text.size() || text[i] < L'0' || text[i] > L'9') {
        return fallback;
    }
    // Leading blanks are skipped, reading stops at the first non-digit, and the value saturates at
    // 0xFFFFFFFF: "  12ab" gives 12, "99999999999" gives 4294967295, and "x1" gives the fallback.
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(text[i] - L'0'), 0xFFFFFFFFu);
    }
    return static_cast<std::uint32_t>(value);
}

std::uint32_t CountFieldNumber(std::wstring_view text) {
    // No digits reads as 1 and 0 is raised to 1, so a pass count or span is never zero.
    return std::clamp<std::uint32_t>(ParseEditNumber(text, 1), 1, kLargestFieldNumber);
}

std::uint32_t DelayFieldNumber(std::wstring_view text) {
    return std::min<std::uint32_t>(ParseEditNumber(text, 0), kLargestFieldNumber);
}

double SpeedFactorAt(int position) {
    position = std::clamp(position, 0, 10);
    if (position < 5) {
        // Position 2 gives (5 - 2) + 1 = 4; position 7 gives 1 / (7 - 4) = 1/3.
        return (5 - position) + 1;
    }
    if (position == 5) {
        return 1.0;
    }
    return 1.0 / (position - 4);
}

RunSettings InterpretRepeatControls(const RepeatControls& controls) {
    RunSettings settings;
    if (controls.timesChecked) {
        settings.mode = RepeatMode::Times;
        settings.count = CountFieldNumber(controls.timesText);
    } else if (controls.timeChecked) {
        settings.mode = RepeatMode::Time;
        settings.count = kNoPassLimit;
        settings.spanMilliseconds =
            CountFieldNumber(controls.timeText) * TimeUnitMilliseconds(controls.timeUnitIndex);
    }
    if (controls.delayChecked) {
        std::uint64_t seconds = std::uint64_t{DelayFieldNumber(controls.delayHoursText)} * 3600 +
                                std::uint64_t{DelayFieldNumber(controls.delayMinutesText)} * 60 +
                                DelayFieldNumber(controls.delaySecondsText);
        settings.delaySeconds = static_cast<std::uint32_t>(std::min<std::uint64_t>(seconds, 0xFFFFFFFFu));
        settings.randomDelay = controls.randomDelayChecked;
    }
    settings.speedFactor = SpeedFactorAt(controls.speedPosition);
    settings.shutdown = controls.shutdownChecked;
    settings.noActivate = controls.noActivateChecked;
    return settings;
}
