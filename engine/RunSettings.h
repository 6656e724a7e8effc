#pragma once
// What a repeat run takes from the main dialog's repeat-option controls.

#include <cstdint>
#include <string_view>

#include "EngineWindows.h"

enum class RepeatMode { Once, Times, Time };

// Time mode has no pass limit; a Times count never reaches this value.
constexpr std::uint32_t kNoPassLimit = 0xFFFFFFFF;

struct RunSettings {
    RepeatMode mode = RepeatMode::Once;
    std::uint32_t count = 1;  // passes; kNoPassLimit in Time mode
    std::uint64_t spanMilliseconds = 0;  // Time mode
    std::uint32_t delaySeconds = 0;  // between passes; 0 without the delay box
    bool randomDelay = false;
    double speedFactor = 1.0;
    bool shutdown = false;
    bool noActivate = false;
};

// A number as typed into one of the numeric edits; `fallback` when there are no digits.
std::uint32_t ParseEditNumber(std::wstring_view text, std::uint32_t fallback);

// The one reading of the numeric edits, for a run and for the options saved before it: a count
// (times, time) without digits or of 0 is 1, a delay without digits is 0. Both stay within the
// range a stored "%d" keeps.
std::uint32_t CountFieldNumber(std::wstring_view text);
std::uint32_t DelayFieldNumber(std::wstring_view text);

// Slider position 0 to 10: 6, 5, 4, 3, 2, 1, 1/2, 1/3, 1/4, 1/5, 1/6 times the recorded delays.
double SpeedFactorAt(int position);

RunSettings InterpretRepeatControls(const RepeatControls& controls);
