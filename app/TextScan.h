#pragma once
// Numbers read from settings values, edit fields and the command line, the way the C library's
// "%d" and "%X" conversions read them: leading blanks skipped, an optional sign, then digits;
// whatever follows the digits is left for the caller. Out-of-range numbers are clamped instead
// of being undefined.

#include <cstddef>
#include <string_view>

// Both advance position past the number and return true, or leave it and return false.
bool ScanDecimal(std::wstring_view text, std::size_t& position, int& value);
bool ScanHex(std::wstring_view text, std::size_t& position, unsigned& value);

// True when the text starts with a decimal number ("12", " 7x", "-3"); "abc" and "" are not.
bool ParseDecimal(std::wstring_view text, int& value);
