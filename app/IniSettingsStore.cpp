#include "IniSettingsStore.h"

#include <windows.h>

#include "../win/Handles.h"

namespace {

// The profile functions keep a file in UTF-16 only if it already is: one they create themselves
// is ANSI and loses every character outside the code page (record paths in other scripts).
void CreateUnicodeFileIfMissing(const std::wstring& path) {
    UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) {
        const unsigned char byteOrderMark[] = {0xFF, 0xFE};
        DWORD written = 0;
        ::WriteFile(file.Get(), byteOrderMark, sizeof byteOrderMark, &written, nullptr);
    }
}

}  // namespace

std::wstring IniSettingsStore::ReadSetting(const std::wstring& section, const std::wstring& key,
                                           const std::wstring& defaultValue) const {
    wchar_t value[kSettingValueLimit + 1];
    ::GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue.c_str(), value, kSettingValueLimit + 1,
                               path_.c_str());
    return value;
}

void IniSettingsStore::WriteSetting(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    CreateUnicodeFileIfMissing(path_);
    ::WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path_.c_str());
}
