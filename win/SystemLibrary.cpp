#include "SystemLibrary.h"

#include <string>

namespace {

// Windows 7 without its loader update refuses the search flag; a full path to the system
// folder then gives the same guarantee.
HMODULE LoadFromSystemFolder(const wchar_t* library) {
    HMODULE module = ::LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module != nullptr || ::GetLastError() != ERROR_INVALID_PARAMETER) {
        return module;
    }
    wchar_t folder[MAX_PATH];
    UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    std::wstring path = std::wstring(folder, length) + L"\\" + library;
    return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

void* SystemFunction(const wchar_t* library, const char* function) {
    HMODULE module = LoadFromSystemFolder(library);
    return module != nullptr ? reinterpret_cast<void*>(::GetProcAddress(module, function)) : nullptr;
}
