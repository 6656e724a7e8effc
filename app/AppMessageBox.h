#pragma once
// The program's message boxes: captioned with the program's name and owned by its active window.

#include <windows.h>

#include <string>

#include "../engine/MessageSink.h"

int AppMessageBox(const std::wstring& text, UINT type = MB_OK);

// Lets the engine ask the user through AppMessageBox.
class AppMessageSink final : public MessageSink {
public:
    MessageAnswer Show(const std::wstring& text, MessageButtons buttons, MessageIcon icon) override;
};
