#pragma once
// The program's open modeless dialogs (progress window, stop window). Every message loop of the
// program offers them their keyboard messages first.

#include <windows.h>

void AddModelessDialog(HWND dialog);
void RemoveModelessDialog(HWND dialog);

// True when one of them took the message.
bool IsModelessDialogMessage(MSG& message);
