#pragma once
// Where a record of a given name lives: "<record directory>\<name>.<extension>".

#include <string>

#include "RecordFile.h"

#ifdef _WIN32
constexpr wchar_t kPathSeparator = L'\\';
#else
constexpr wchar_t kPathSeparator = L'/';
#endif

inline std::wstring RecordPath(const std::wstring& directory, const std::wstring& name, const RecordFormat& format) {
    return directory + kPathSeparator + name + L'.' + format.extension;
}
