#include <windows.h>

#include "PellaraApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    // The program runs elevated: a DLL loaded later must come from the system folder, never from
    // the program's folder or the current one, where anyone might have put one.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    CPellaraApp app(commandLine != nullptr ? commandLine : L"");
    app.InitInstance();
    return app.ExitCode();
}
