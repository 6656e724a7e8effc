#pragma once
// The one message-box routine of the window layer. The caller gives the owner and the caption;
// the owner stays disabled while the box is open. A box whose caller names no icon gets the
// warning icon (OK, OK/Cancel) or the question icon (Yes/No, Yes/No/Cancel). Long paths and names
// in the text are broken into lines that fit the owner's screen.

#include <windows.h>

#include <string>

int ShowMessageBox(HWND owner, const std::wstring& caption, const std::wstring& text, UINT type = MB_OK);

UINT WithDefaultIcon(UINT type);

// The text as the box will show it on the screen of the window: no line wider than the share of
// the screen's work area a message box may take.
std::wstring FitMessageToScreen(HWND window, const std::wstring& text);

// The system's own words for an error code ("Access is denied."), for a message that says why.
std::wstring SystemErrorText(DWORD error);
