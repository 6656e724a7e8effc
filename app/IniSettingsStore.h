#pragma once
// conf.ini through the system's profile functions.

#include <string>

#include "SettingsStore.h"

class IniSettingsStore final : public SettingsStore {
public:
    explicit IniSettingsStore(std::wstring path) : path_(std::move(path)) {}

    std::wstring ReadSetting(const std::wstring& section, const std::wstring& key,
                             const std::wstring& defaultValue) const override;
    void WriteSetting(const std::wstring& section, const std::wstring& key, const std::wstring& value) override;

private:
    std::wstring path_;
};
