#pragma once
// Stand-ins for conf.ini and the main dialog's window in the application shell's tests.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/RepeatOptions.h"
#include "app/SettingsStore.h"

// An INI file in memory that also remembers the order of the writes.
class FakeSettingsStore final : public SettingsStore {
public:
    std::wstring ReadSetting(const std::wstring& section, const std::wstring& key,
                             const std::wstring& defaultValue) const override {
        auto found = values.find({section, key});
        return found == values.end() ? defaultValue : found->second;
    }
    void WriteSetting(const std::wstring& section, const std::wstring& key, const std::wstring& value) override {
        values[{section, key}] = value;
        writes.push_back(section + L"/" + key + L"=" + value);
    }

    std::map<std::pair<std::wstring, std::wstring>, std::wstring> values;
    std::vector<std::wstring> writes;
};

// Records what the command line asked of the main dialog's window, in order.
class FakeCommandLineHost final : public CommandLineHost {
public:
    void ShowMessage(const std::wstring& text) override { calls.push_back(L"message: " + text); }
    void MakeMainDialogInvisible() override { calls.push_back(L"invisible"); }
    void UseProgramDirectoryAsCurrent() override { calls.push_back(L"program directory"); }
    std::wstring LongPathName(const std::wstring& path) override {
        calls.push_back(L"long path: " + path);
        auto found = longPaths.find(path);
        return found == longPaths.end() ? std::wstring() : found->second;
    }
    void PostRepeatCommand() override { calls.push_back(L"post repeat"); }

    std::map<std::wstring, std::wstring> longPaths;  // the paths that resolve
    std::vector<std::wstring> calls;
};
