#pragma once
// Where the main window opens: centred on the first start, where the user left it afterwards
// (as long as a screen still shows it), and not exactly on top of the sibling program's main
// window.

#include <windows.h>

#include "../app/ProductProfile.h"
#include "../app/SettingsStore.h"

void PlaceMainWindow(HWND mainWindow, const SettingsStore& settings, const ProductProfile& profile);

// Called when the user has moved the window; the settings are written at no other time, so that
// an unattended run leaves them as they were. A hidden or minimised window says nothing of where
// the user wants it.
void RememberMainWindowPosition(HWND mainWindow, SettingsStore& settings);
