/*
 * Exercises the app's Windows shell helpers against the real file system and window manager:
 * creating folders, the INI settings store, long-path lookup, hiding the main dialog, hotkey texts
 * and the product version. The folder tests share one fixture whose target path mixes Cyrillic and
 * Japanese, so every call has to go through wide-character paths. Settings tests write through an
 * IniSettingsStore and then check both what reads back and the raw bytes on disk. Failure
 * reporting is observed by handing the store a MessageSink that records each text it is asked to
 * show.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/IniSettingsStore.h"
#include "app/KeyNames.h"
#include "app/MainDialogShell.h"
#include "app/Startup.h"
#include "tests/core/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so no line ending is translated and byte-order marks can be
// compared exactly; a file that cannot be opened gives an empty string.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder whose name lies outside every ANSI code page, removed after each test.
class ShellFolderTest : public ::testing::Test {
protected:
    TempDirectory root_;
    // Three levels below the temporary root, none of them existing yet, so creating it checks that
    // every missing parent is made.
    fs::path folder_ = root_.Path() / L"Жук 日本" / L"Quorvane" / L"Tevalo";
};

TEST_F(ShellFolderTest, CreateDirectoryPathCreatesEveryLevel) {
    EXPECT_TRUE(CreateDirectoryPath(folder_.wstring()));
    EXPECT_TRUE(fs::is_directory(folder_));
    // Existing already: false, which callers take as no error.
    EXPECT_FALSE(CreateDirectoryPath(folder_.wstring()));
    // A path below an existing folder still returns true, because its deeper levels are new.
    EXPECT_TRUE(CreateDirectoryPath((folder_ / L"a" / L"b").wstring()));
    EXPECT_TRUE(fs::is_directory(folder_ / L"a" / L"b"));
}

TEST_F(ShellFolderTest, NewSettingsFileIsUnicodeAndKeepsTextOfAnyScript) {
    CreateDirectoryPath(folder_.wstring());
    fs::path file = folder_ / L"conf.ini";
    IniSettingsStore settings(file.wstring());
    // The value mixes scripts, so a single-byte file could not keep it unchanged.
    const std::wstring record = L"C:\\Records\\Жук 日本.teva";

    // Before any write the file does not exist, so the default comes back.
    EXPECT_EQ(settings.ReadSetting(L"TVLOpt", L"Record", L"none"), L"none");
    settings.WriteSetting(L"TVLOpt", L"Record", record);
    settings.WriteSetting(L"Option", L"RecordDirectory", folder_.wstring());

    EXPECT_EQ(settings.ReadSetting(L"TVLOpt", L"Record", L""), record);
    // A second store on the same file shows that the value reached the disk.
    EXPECT_EQ(IniSettingsStore(file.wstring()).ReadSetting(L"Option", L"RecordDirectory", L""), folder_.wstring());
    // FF FE is the UTF-16 little-endian byte-order mark, which marks a new file as Unicode.
    EXPECT_EQ(FileBytes(file).substr(0, 2), "\xFF\xFE");
}

TEST_F(ShellFolderTest, ExistingAnsiSettingsFileKeepsItsValuesAndBecomesUnicode) {
    CreateDirectoryPath(folder_.wstring());
    fs::path file = folder_ / L"conf.ini";
    // A plain single-byte file with no byte-order mark and CRLF line ends.
    std::ofstream(file, std::ios::binary) << "[Option]\r\nHK_StartRecord=70,1\r\n";
    IniSettingsStore settings(file.wstring());

    settings.WriteSetting(L"Option", L"MoveNoStop", L"1");

    EXPECT_EQ(settings.ReadSetting(L"Option", L"HK_StartRecord", L""), L"70,1");
    EXPECT_EQ(settings.ReadSetting(L"Option", L"MoveNoStop", L""), L"1");
    // After one write the file starts with the byte-order mark and then '[' as a two-byte unit,
    // and the old key still reads back, so it was converted and not lost.
    EXPECT_EQ(FileBytes(file).substr(0, 4), std::string("\xFF\xFE[\0", 4));
}

// Keeps every text the store shows and always answers Ok, so failures can be counted without a
// real message box.
class ShownMessages final : public MessageSink {
public:
    MessageAnswer Show(const std::wstring& text, MessageButtons, MessageIcon) override {
        texts.push_back(text);
        return MessageAnswer::Ok;
    }
    std::vector<std::wstring> texts;
};

// Another program that has the file open without sharing its deletion: it can be read, not replaced.
HANDLE HoldOpen(const fs::path& file) {
    // The caller must check for INVALID_HANDLE_VALUE and close the handle to let the store replace
    // the file again.
    return ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A file that cannot be replaced keeps every byte; the user hears of it once for the settings
// saved together, and again only after a write has succeeded in between.
TEST_F(ShellFolderTest, FailedSettingsWriteKeepsTheOldFileAndIsShownOnce) {
    CreateDirectoryPath(folder_.wstring());
    fs::path file = folder_ / L"conf.ini";
    ShownMessages shown;
    // The second argument is the sink that receives failure messages.
    IniSettingsStore settings(file.wstring(), &shown);
    settings.WriteSetting(L"Option", L"RecordDirectory", L"C:\\Records");
    std::string before = FileBytes(file);
    HANDLE holder = HoldOpen(file);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    // Two writes while the file is held: only the first of them may reach the sink.
    settings.WriteSetting(L"TVLOpt", L"RepeatType", L"Times");
    settings.WriteSetting(L"TVLOpt", L"RepeatTimes", L"3");
    ::CloseHandle(holder);

    EXPECT_EQ(FileBytes(file), before);
    const std::wstring failure = L"Can not save the settings to '" + file.wstring() +
                                 L"'.\nThe file keeps the settings it had.";
    EXPECT_EQ(shown.texts, std::vector<std::wstring>{failure});
    // Only conf.ini may remain, so a failed write leaves no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << "a temporary file stayed";

    // This write succeeds and re-arms the message, so the next failure is shown again.
    settings.WriteSetting(L"TVLOpt", L"RepeatTimes", L"3");
    holder = HoldOpen(file);
    settings.WriteSetting(L"TVLOpt", L"RepeatTimes", L"4");
    ::CloseHandle(holder);

    EXPECT_EQ(settings.ReadSetting(L"Option", L"RecordDirectory", L""), L"C:\\Records");
    // Still 3, because the write of 4 happened while the file was held.
    EXPECT_EQ(settings.ReadSetting(L"TVLOpt", L"RepeatTimes", L""), L"3");
    // The first failure and the one after the successful write in between.
    EXPECT_EQ(shown.texts.size(), 2u);
}

TEST_F(ShellFolderTest, LongValuesComeBackCutTo259Characters) {
    CreateDirectoryPath(folder_.wstring());
    IniSettingsStore settings((folder_ / L"conf.ini").wstring());
    settings.WriteSetting(L"TVLOpt", L"Record", std::wstring(300, L'x'));

    // 300 characters are written but at most 259 come back on reading.
    EXPECT_EQ(settings.ReadSetting(L"TVLOpt", L"Record", L""), std::wstring(259, L'x'));
}

TEST_F(ShellFolderTest, LongPathNameResolvesShortNamesAndGivesNothingForMissingFiles) {
    CreateDirectoryPath(folder_.wstring());
    fs::path record = folder_ / L"A long record name.teva";
    std::ofstream(record) << "x";
    wchar_t shortPath[520];
    // The short form of the path, which the host has to turn back into the long one.
    ASSERT_NE(::GetShortPathNameW(record.c_str(), shortPath, 520), 0u);
    // A null window and an empty command line are enough for path lookup.
    MainDialogCommandLineHost host(nullptr, L"");

    EXPECT_EQ(host.LongPathName(shortPath), record.wstring());
    EXPECT_EQ(host.LongPathName((folder_ / L"missing.teva").wstring()), L"");
    // A quoted path is not unquoted, so it names no file and gives an empty string.
    EXPECT_EQ(host.LongPathName(L"\"" + record.wstring() + L"\""), L"");
}

TEST(ShellWindow, InvisibleMainDialogHasNoAreaAndNoTaskbarButton) {
    // #32770 is the system dialog class; the app-window style is there so the test can see it
    // replaced by the tool-window style.
    HWND window = ::CreateWindowExW(WS_EX_APPWINDOW, L"#32770", L"main", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100,
                                    100, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    MainDialogCommandLineHost host(window, L"");

    host.MakeMainDialogInvisible();

    RECT rect;
    ::GetWindowRect(window, &rect);
    // The system itself adds the edge style of a captioned window.
    EXPECT_EQ(::GetWindowLongW(window, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, WS_EX_TOOLWINDOW);
    // Zero width and height while the window still counts as visible.
    EXPECT_EQ(rect.right - rect.left, 0);
    EXPECT_EQ(rect.bottom - rect.top, 0);
    EXPECT_TRUE(::IsWindowVisible(window));
    ::DestroyWindow(window);
}

// Under Wine with an X display some names follow X ("Control" for Ctrl); the rest are as on an
// English Windows keyboard.
TEST(KeyNames, HotkeyTextsComeFromTheKeyboardLayout) {
    LayoutKeyNames names;
    // Modifier bits: 1 is Shift, 2 is Ctrl, 4 is Alt; 9 is Shift plus bit 8, which adds no text
    // here. Keys are virtual-key codes: 0x70 F1, 0x71 F2, 0x2E Delete, 0x50 P.
    EXPECT_EQ(FormatHotkeyText(4, 0x70, names), L"Alt + F1");
    EXPECT_EQ(FormatHotkeyText(1, 0x71, names), L"Shift + F2");
    EXPECT_EQ(FormatHotkeyText(9, 0x2E, names), L"Shift + Delete");
    std::wstring ctrlP = FormatHotkeyText(2, 0x50, names);
    EXPECT_TRUE(ctrlP == L"Ctrl + P" || ctrlP == L"Control + P") << std::string(ctrlP.begin(), ctrlP.end());
}

TEST(ProductVersion, EmptyForAProgramWithoutVersionResource) {
    // The test executable carries no version resource, so the text is empty.
    EXPECT_EQ(ProductVersionText(), L"");
}

}  // namespace
