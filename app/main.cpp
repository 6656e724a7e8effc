#include <windows.h>

#include "PellaraApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    CPellaraApp app(commandLine != nullptr ? commandLine : L"");
    app.InitInstance();
    return app.ExitCode();
}
