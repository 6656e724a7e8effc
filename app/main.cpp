#include <windows.h>

#include "PellaraApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    CPellaraApp app;
    app.InitInstance();
    return 0;
}
