/*
 * Parsing, checking and formatting of number texts with a range, plus the test that keeps a spin's
 * dummy position away from its ends. Formatting takes the precision by reference and only ever
 * raises it.
 */
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

// The shortest "%G" form of the value: its fraction digits, less the exponent when it has one
// ("1.5E+06" is a whole number, "2.5E-05" has six fraction digits).
int FractionDigits(float value) {
    wchar_t shortest[64];
    // "%G" keeps six significant digits, so 0.1f prints as "0.1" rather than the float's binary
    // tail.
    std::swprintf(shortest, 64, L"%G", static_cast<double>(value));
    std::wstring_view text(shortest);
    std::size_t point = text.find(L'.');
    if (point == std::wstring_view::npos) {
        return 0;
    }
    std::size_t exponentAt = text.find(L'E');
    std::size_t mantissaEnd = exponentAt == std::wstring_view::npos ? text.size() : exponentAt;
    int digits = static_cast<int>(mantissaEnd - point - 1);
    if (exponentAt != std::wstring_view::npos) {
        // For "2.5E-05" the mantissa gives 1 digit and the exponent -5, so 1 - (-5) = 6.
        digits -= std::wcstol(shortest + exponentAt + 1, nullptr, 10);
    }
    return std::max(digits, 0);
}

}  // namespace

bool ReadNumber(std::wstring_view text, float& value) {
    std::wstring copy(text);
    float number = 0;
    // "%f" stops at the first character that is not part of a number, so "12abc" reads as 12 here;
    // only ValidateText rejects the rest.
    if (std::swscanf(copy.c_str(), L"%f", &number) != 1 || !std::isfinite(number)) {
        return false;
    }
    value = number;
    return true;
}

NumberValidation ValidateText(std::wstring_view text, const NumberRange& range) {
    // A lone sign gets its own code, separate from NotANumber.
    if (text == L"+" || text == L"-") {
        return NumberValidation::LoneSign;
    }
    std::wstring copy(text);
    float number = 0;
    wchar_t rest[2];
    // "%1s" stores at most one character: its only use is to see that something follows.
    if (std::swscanf(copy.c_str(), L"%f%1ls", &number, rest) != 1 || !std::isfinite(number)) {
        // "12abc" fills rest and scans 2 fields, so it fails; "12 " scans 1, since "%ls" skips the
        // trailing blank and finds nothing.
        return NumberValidation::NotANumber;
    }
    // Both ends of the range are allowed.
    if (number > range.maxValue || number < range.minValue) {
        return NumberValidation::OutOfRange;
    }
    return NumberValidation::Valid;
}

std::wstring ValidationMessage(NumberValidation code) {
    switch (code) {
    case NumberValidation::OutOfRange: return L"Given value is out of range.\n";
    case NumberValidation::NotANumber: return L"Characters must be a number.\n";
    default: return L"";
    }
}

std::wstring MakeFormat(std::uint8_t& decimals, float value) {
    int digits = FractionDigits(value);
    if (digits > decimals) {
        // Capped so the count fits the byte; a smaller value's digits never lower it.
        decimals = static_cast<std::uint8_t>(std::min(digits, 255));
    }
    return L"%." + std::to_wstring(decimals) + L"f";
}

std::wstring FormatNumber(std::uint8_t& decimals, float value) {
    std::wstring format = MakeFormat(decimals, value);
    wchar_t text[512];
    std::swprintf(text, 512, format.c_str(), static_cast<double>(value));
    return text;
}

float ChangeBy(std::wstring_view text, float delta, int steps, const NumberRange& range) {
    float value = 0;
    // Unreadable text leaves value at 0, so the step starts from 0. std::clamp needs minValue no
    // greater than maxValue.
    ReadNumber(text, value);
    value += delta * static_cast<float>(steps);
    return std::clamp(value, range.minValue, range.maxValue);
}

bool SpinNeedsRecentring(int position, int delta) {
    int step = std::abs(delta);
    // True when one step could reach 0 or kSpinDummyMaximum, e.g. position 3 with delta -5.
    return step >= position || position >= kSpinDummyMaximum - step;
}
