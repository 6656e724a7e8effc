#pragma once
// The numeric edit's rules on its text: whether it is a number within the range, how a value is
// shown (never fewer decimals than a value shown before), and one spin step. Also the rule that
// keeps the spin's own position, a dummy, away from the ends of its range.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

enum class NumberValidation { Valid = 0, OutOfRange = 1, NotANumber = 2, LoneSign = 3 };

struct NumberRange {
    float minValue = std::numeric_limits<float>::lowest();
    float maxValue = std::numeric_limits<float>::max();
};

// A number followed by nothing but blanks is a number; a lone "+" or "-" is told apart.
NumberValidation ValidateText(std::wstring_view text, const NumberRange& range);

// The message a verbose edit shows for a failed validation; empty for the other codes.
std::wstring ValidationMessage(NumberValidation code);

// The text read as a number, the way "%f" reads it: leading blanks, then a number; false if none.
bool ReadNumber(std::wstring_view text, float& value);

// The fixed-point format for `value`, e.g. "%.1f". `decimals` only ever grows: it becomes the
// number of fraction digits of the value's shortest form when that has more.
std::wstring MakeFormat(std::uint8_t& decimals, float value);

// `value` shown with the format of MakeFormat.
std::wstring FormatNumber(std::uint8_t& decimals, float value);

// One spin step from the text: the number read (0 if none) plus delta × steps, kept in the range.
float ChangeBy(std::wstring_view text, float delta, int steps, const NumberRange& range);

// The spin's own range is 0..1000; its position goes back to the middle before a step would
// reach an end, so that it never stops there.
constexpr int kSpinDummyMaximum = 1000;
constexpr int kSpinDummyMiddle = 500;
bool SpinNeedsRecentring(int position, int delta);
