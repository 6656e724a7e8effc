#pragma once
// How the engine asks the user something without knowing about windows.
// The programs route it to their one message-box routine; tests record what was shown.

#include <string>

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { Default, Information };  // Default: the convention's icon for the buttons
enum class MessageAnswer { Ok, Cancel, Yes, No };

class MessageSink {
public:
    virtual MessageAnswer Show(const std::wstring& text, MessageButtons buttons,
                               MessageIcon icon = MessageIcon::Default) = 0;

protected:
    ~MessageSink() = default;
};
