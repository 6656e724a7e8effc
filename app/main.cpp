#include <windows.h>

#include <objbase.h>

#include "../win/SystemLibrary.h"
#include "PellaraApp.h"

namespace {

// The folder browser and ShellExecuteW need COM on the thread that calls them: the UI thread,
// apartment-threaded, for the program's whole life.
class ComApartment {
public:
    ComApartment()
        : initialized_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment() {
        if (initialized_) {
            ::CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialized_;
};

// The program runs elevated: a DLL loaded later must come from the system folder, never from the
// program's folder or the current one, where anyone might have put one. Windows 7 without its
// loader update lacks the function, so it is looked up rather than imported.
void LoadLibrariesFromSystemFolderOnly() {
    using SetDirectoriesFunction = BOOL WINAPI(DWORD);
    auto* setDirectories = SystemFunctionAs<SetDirectoriesFunction>(L"kernel32.dll", "SetDefaultDllDirectories");
    if (setDirectories != nullptr) {
        setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    LoadLibrariesFromSystemFolderOnly();
    ComApartment com;
    CPellaraApp app(commandLine != nullptr ? commandLine : L"");
    app.InitInstance();
    return app.ExitCode();
}
