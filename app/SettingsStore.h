#pragma once
// The settings file conf.ini. Every user reads a value at the moment it needs it; nothing is
// cached, so a value written anywhere is seen by the next read everywhere.

#include <cstddef>
#include <cstdint>
#include <string>

#include "../engine/EngineWindows.h"

// Section "Option": program-wide settings.
constexpr wchar_t kOptionSection[] = L"Option";
constexpr wchar_t kRecordDirectoryKey[] = L"RecordDirectory";
constexpr wchar_t kMoveNoStopKey[] = L"MoveNoStop";
constexpr wchar_t kNoProgressWindowKey[] = L"NoProgWnd";
constexpr wchar_t kUserControlTipKey[] = L"UserCtrlTip";
// Where the user left the main window: its top-left corner in screen pixels.
constexpr wchar_t kMainWindowLeftKey[] = L"MainWindowLeft";
constexpr wchar_t kMainWindowTopKey[] = L"MainWindowTop";
constexpr wchar_t kFollowWindowsKey[] = L"FollowWnd";       // "1": runs follow windows
constexpr wchar_t kFollowWaitKey[] = L"FollowWait";         // seconds to wait for a window
constexpr wchar_t kFollowGoOnKey[] = L"FollowGoOn";         // "1": a window that never comes is played without

constexpr std::uint32_t kLongestFollowWaitSeconds = 3600;

// Values longer than this many characters come back cut to it.
constexpr std::size_t kSettingValueLimit = 259;

class SettingsStore {
public:
    // The stored text, or the caller's default when the key or the whole file is missing.
    virtual std::wstring ReadSetting(const std::wstring& section, const std::wstring& key,
                                     const std::wstring& defaultValue) const = 0;
    // Creates the file, the section and the key as needed; a failed write leaves the file as it was.
    virtual void WriteSetting(const std::wstring& section, const std::wstring& key,
                              const std::wstring& value) = 0;

protected:
    ~SettingsStore() = default;
};

// The "1"/"0" switches of section "Option", each with its own exact comparison.
bool ReadMoveNoStop(const SettingsStore& settings);      // on only for exactly "1"
bool ReadNoProgressWindow(const SettingsStore& settings);  // on only for exactly "1"
bool ReadUserControlTip(const SettingsStore& settings);   // off only for exactly "0"
void WriteUserControlTip(SettingsStore& settings, bool showTip);

// False, with the values untouched, unless both keys hold numbers.
bool ReadMainWindowCorner(const SettingsStore& settings, int& left, int& top);
void WriteMainWindowCorner(SettingsStore& settings, int left, int top);
// Off, 10 seconds and stop unless the settings say otherwise; a wait that does not read as a
// number keeps the default, and a longer one than an hour is an hour. A program without the
// wait and go-on options (withChoices false) always waits 10 seconds and stops.
FollowWindowsSettings ReadFollowWindows(const SettingsStore& settings, bool withChoices);
void WriteFollowWindows(SettingsStore& settings, const FollowWindowsSettings& follow, bool withChoices);
