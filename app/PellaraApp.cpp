#include "PellaraApp.h"

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include "../engine/RepeatDriver.h"
#include "../engine/TextFormat.h"
#include "../engine/win32/Win32Platform.h"
#include "../ui/PellaraDlg.h"
#include "AppMessageBox.h"
#include "CommandLine.h"
#include "IniSettingsStore.h"
#include "ProductProfile.h"
#include "Startup.h"

CPellaraApp::CPellaraApp(std::wstring commandLine) { context_.commandLine = std::move(commandLine); }

bool CPellaraApp::InitInstance() {
    const ProductProfile& profile = ActiveProfile();
    if (HandOverToRunningInstance(profile)) {
        return false;
    }
    context_.windowsVersion = ReadWindowsVersion();
    context_.programDirectory = ReadProgramDirectory();
    WorkOutDirectories(profile);

    INITCOMMONCONTROLSEX controls = {sizeof controls, 0xFF};  // every class of the common controls
    ::InitCommonControlsEx(&controls);
    if (!RegisterMainDialogClass(profile)) {
        return false;
    }
    AppMessageSink settingsFailures;
    IniSettingsStore settings(context_.settingsFile, &settingsFailures);
    Win32Platform platform(context_.windowsVersion);
    CPellaraDlg dialog(context_, settings, platform);
    dialog.DoModal(nullptr);
    return false;
}

int CPellaraApp::ExitCode() const { return ProgramExitCode(context_.flags); }

// A second start only brings the running instance's window back; its command line is dropped,
// and the exit code says that its record was not played. A window not found (the other instance
// still starting or already closing) is no error.
bool CPellaraApp::HandOverToRunningInstance(const ProductProfile& profile) {
    ::SetLastError(0);
    instanceMutex_.Reset(::CreateMutexW(nullptr, FALSE, profile.instanceMutexName));
    if (::GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
    }
    instanceMutex_.Reset();
    if (!context_.commandLine.empty()) {
        context_.flags.ExitCode = kProcessExitAlreadyRunning;
    }
    if (HWND running = ::FindWindowW(profile.mainWindowClass, nullptr)) {
        if (profile.restoresRunningWindow) {
            ::ShowWindow(running, SW_RESTORE);
        }
        ::SetForegroundWindow(running);
    }
    return true;
}

void CPellaraApp::WorkOutDirectories(const ProductProfile& profile) {
    context_.dataDirectory = SpecialFolderPath(CSIDL_APPDATA) + profile.dataFolder;
    CreateDirectoryPath(context_.dataDirectory);
    context_.settingsFile = FormatText(L"%s\\conf.ini", {context_.dataDirectory});

    std::wstring configured =
        IniSettingsStore(context_.settingsFile).ReadSetting(kOptionSection, kRecordDirectoryKey, L"");
    // A record named like the Windows XP sample is left alone: the program cannot tell the sample
    // from a user's own record of that name.
    context_.recordDirectory = RecordDirectoryFrom(configured, SpecialFolderPath(CSIDL_PERSONAL));
}

// The main dialog's template names a class of its own, cloned from the system dialog class, so
// that a second instance can find the running one's window by it.
bool CPellaraApp::RegisterMainDialogClass(const ProductProfile& profile) {
    WNDCLASSW dialogClass;
    if (!::GetClassInfoW(nullptr, L"#32770", &dialogClass)) {
        return false;
    }
    dialogClass.hInstance = ::GetModuleHandleW(nullptr);
    dialogClass.lpszClassName = profile.mainWindowClass;
    ::RegisterClassW(&dialogClass);
    return true;
}
