#pragma once
// conf.ini: read through the system's profile functions, written through the safe replacement
// of record files (a new file beside it, flushed, then put in its place), always as UTF-16.

#include <string>

#include "../engine/MessageSink.h"
#include "SettingsStore.h"

class IniSettingsStore final : public SettingsStore {
public:
    // A failed write is shown through failures once, until a write succeeds again; without a
    // sink it goes unreported.
    explicit IniSettingsStore(std::wstring path, MessageSink* failures = nullptr)
        : path_(std::move(path)), failures_(failures) {}

    std::wstring ReadSetting(const std::wstring& section, const std::wstring& key,
                             const std::wstring& defaultValue) const override;
    void WriteSetting(const std::wstring& section, const std::wstring& key, const std::wstring& value) override;

private:
    std::wstring path_;
    MessageSink* failures_;
    bool failureShown_ = false;
};
