/*
 * Reads an optional sign and digits after blanks in one shared scan that keeps the magnitude in 64
 * bits; the decimal and hex entries then clamp that magnitude to their own type.
 */
#include "TextScan.h"

#include <climits>
#include <cstdint>

namespace {

// Space plus tab, newline, vertical tab, form feed and carriage return, the C locale's blanks.
bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

int DigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

struct ScannedNumber {
    bool negative = false;
    std::uint64_t magnitude = 0;  // stops growing once past any 32-bit value
};

bool ScanNumber(std::wstring_view text, std::size_t& position, unsigned base, ScannedNumber& number) {
    std::size_t at = position;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) {
        number.negative = text[at] == L'-';
        ++at;
    }
    // "0x" is skipped only when a hex digit follows it, so "0xg" reads as 0 and stops at the x.
    bool hexPrefix = base == 16 && at + 2 < text.size() && text[at] == L'0' &&
                     (text[at + 1] == L'x' || text[at + 1] == L'X') && DigitValue(text[at + 2]) >= 0;
    if (hexPrefix) {
        at += 2;
    }
    std::size_t firstDigit = at;
    for (; at < text.size(); ++at) {
        int digit = DigitValue(text[at]);
        if (digit < 0 || digit >= static_cast<int>(base)) break;
        // Once past UINT32_MAX no more digits are added, which keeps the product within 64 bits,
        // but every later digit is still consumed.
        if (number.magnitude <= UINT32_MAX) number.magnitude = number.magnitude * base + digit;
    }
    // A sign with no digits, as in "-" or "+x", fails with position unchanged.
    if (at == firstDigit) return false;
    position = at;
    return true;
}

}  // namespace

bool ScanDecimal(std::wstring_view text, std::size_t& position, int& value) {
    ScannedNumber number;
    if (!ScanNumber(text, position, 10, number)) return false;
    if (number.negative) {
        // A magnitude up to INT_MAX + 1 negates exactly, so "-2147483648" is INT_MIN; anything
        // larger clamps to it.
        value = number.magnitude > static_cast<std::uint64_t>(INT_MAX) + 1
                    ? INT_MIN
                    : static_cast<int>(-static_cast<std::int64_t>(number.magnitude));
    } else {
        value = number.magnitude > INT_MAX ? INT_MAX : static_cast<int>(number.magnitude);
    }
    return true;
}

bool ScanHex(std::wstring_view text, std::size_t& position, unsigned& value) {
    ScannedNumber number;
    if (!ScanNumber(text, position, 16, number)) return false;
    unsigned magnitude = number.magnitude > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(number.magnitude);
    value = number.negative ? 0u - magnitude : magnitude;  // "-1" is 0xFFFFFFFF, as strtoul has it
    return true;
}

bool ParseDecimal(std::wstring_view text, int& value) {
    std::size_t position = 0;
    return ScanDecimal(text, position, value);
}
