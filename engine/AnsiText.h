#pragma once
// Older record files may hold their description as 8-bit text in the user's ANSI code page.

#include <cstddef>
#include <string>

std::wstring DecodeAnsiText(const char* text, std::size_t length);
