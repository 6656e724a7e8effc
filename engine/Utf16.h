#pragma once
// Record files hold texts as UTF-16 code units; wchar_t is one on Windows and a code point elsewhere.

#include <string>
#include <string_view>

std::u16string ToUtf16Units(std::wstring_view text);
std::wstring FromUtf16Units(const std::u16string& units);
