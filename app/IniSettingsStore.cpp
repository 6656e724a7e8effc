#include "IniSettingsStore.h"

#include <windows.h>

#include <cstring>

#include "../engine/AnsiText.h"
#include "../engine/FileStore.h"
#include "../engine/TextFormat.h"
#include "IniText.h"

namespace {

constexpr wchar_t kSettingsNotSavedText[] = L"Can not save the settings to '%s'.\nThe file keeps the settings it had.";
constexpr wchar_t kByteOrderMark = 0xFEFF;

// UTF-16 after its byte-order mark, or 8-bit text in the ANSI code page for a file that the
// profile functions created. A missing or empty file is an empty text; a file that is there but
// cannot be read is a failure, so that its settings are never written over.
bool ReadIniText(const std::wstring& path, std::wstring& text) {
    text.clear();
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) {
        DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    FileBytes bytes;
    if (attributes.nFileSizeHigh == 0 && attributes.nFileSizeLow == 0) {
        return true;
    }
    if (!LoadWholeFile(path, bytes)) {
        return false;
    }
    if (bytes.size >= 2 && bytes.data[0] == 0xFF && bytes.data[1] == 0xFE) {
        text.resize((bytes.size - 2) / sizeof(wchar_t));
        std::memcpy(text.data(), bytes.data.get() + 2, text.size() * sizeof(wchar_t));
    } else {
        text = DecodeAnsiText(reinterpret_cast<const char*>(bytes.data.get()), bytes.size);
    }
    return true;
}

// UTF-16 with its byte-order mark, which the profile functions keep: every script survives.
bool WriteIniText(const std::wstring& path, const std::wstring& text) {
    return ReplaceFileContents(path, {{&kByteOrderMark, sizeof kByteOrderMark},
                                      {text.data(), text.size() * sizeof(wchar_t)}});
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
    std::wstring text;
    if (ReadIniText(path_, text) && WriteIniText(path_, WithIniValue(text, section, key, value))) {
        failureShown_ = false;
        return;
    }
    if (failures_ != nullptr && !failureShown_) {
        failureShown_ = true;
        failures_->Show(FormatText(kSettingsNotSavedText, {path_}), MessageButtons::Ok);
    }
}
