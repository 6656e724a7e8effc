#pragma once
// Stand-ins for conf.ini and the main dialog's controls in the application shell's tests.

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

// The main dialog's repeat-option controls as plain values, starting as the dialog starts them.
class FakeRepeatOptionControls final : public RepeatOptionControls {
public:
    bool IsRepeatModeChecked(RepeatMode mode) const override { return modeChecked[Index(mode)]; }
    void SetRepeatModeChecked(RepeatMode mode, bool checked) override { modeChecked[Index(mode)] = checked; }
    std::wstring RepeatCountText() const override { return countText; }
    void SetRepeatCountText(const std::wstring& text) override { countText = text; }
    std::wstring RepeatDurationText() const override { return durationText; }
    void SetRepeatDurationText(const std::wstring& text) override { durationText = text; }
    int DurationUnitIndex() const override { return unitIndex; }
    void SelectDurationUnit(int index) override { unitIndex = index; }
    bool IsBoxChecked(RepeatOptionBox box) const override { return boxChecked[static_cast<int>(box)]; }
    void SetBoxChecked(RepeatOptionBox box, bool checked) override { boxChecked[static_cast<int>(box)] = checked; }
    std::wstring DelayText(DelayField field) const override { return delayText[static_cast<int>(field)]; }
    void SetDelayText(DelayField field, const std::wstring& text) override { delayText[static_cast<int>(field)] = text; }
    int SpeedPosition() const override { return speed; }
    void SetSpeedPosition(int position) override { speed = position; }
    bool SelectedRecordPath(std::wstring& path) const override {
        path = selectedRecord;
        return !selectedRecord.empty();
    }
    void SelectRecordsWithPath(const std::wstring& path) override { selectedRecord = path; }
    void AddOrSelectRecord(const std::wstring& path) override {
        addedOrSelected.push_back(path);
        selectedRecord = path;
    }
    void UpdateRepeatModeControls() override { ++repeatModeUpdates; }
    void UpdateDelayControls() override { ++delayUpdates; }

    static int Index(RepeatMode mode) { return static_cast<int>(mode); }

    bool modeChecked[3] = {true, false, false};
    std::wstring countText = L"1";
    std::wstring durationText = L"1";
    int unitIndex = 2;
    bool boxChecked[4] = {};
    std::wstring delayText[3] = {L"0", L"0", L"0"};
    int speed = 5;
    std::wstring selectedRecord;
    std::vector<std::wstring> addedOrSelected;
    int repeatModeUpdates = 0;
    int delayUpdates = 0;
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
