#pragma once
// The programs' one message-box routine. Its caption is the program's name; its owner is the
// program's active window, which stays disabled while the box is open. A box whose caller names
// no icon gets the warning icon (OK, OK/Cancel) or the question icon (Yes/No, Yes/No/Cancel).

#include <windows.h>

#include <string>

#include "../engine/MessageSink.h"

int AppMessageBox(const std::wstring& text, UINT type = MB_OK);

UINT WithDefaultIcon(UINT type);

// The system's own words for an error code ("Access is denied."), for a message that says why.
std::wstring SystemErrorText(DWORD error);

// Lets the engine ask the user through AppMessageBox.
class AppMessageSink final : public MessageSink {
public:
    MessageAnswer Show(const std::wstring& text, MessageButtons buttons, MessageIcon icon) override;
};
