/*
 * Keeps the list of open modeless dialogs that message loops use to route keyboard messages
 * through IsDialogMessageW.
 */
#include "ModelessDialogs.h"

#include <algorithm>
#include <vector>

namespace {

// Only the main thread touches it.
std::vector<HWND>& OpenDialogs() {
    static std::vector<HWND> dialogs;
    return dialogs;
}

}  // namespace

void AddModelessDialog(HWND dialog) { OpenDialogs().push_back(dialog); }

void RemoveModelessDialog(HWND dialog) { std::erase(OpenDialogs(), dialog); }

// Stops at the first dialog that takes the message.
bool IsModelessDialogMessage(MSG& message) {
    return std::any_of(OpenDialogs().begin(), OpenDialogs().end(),
                       [&message](HWND dialog) { return ::IsDialogMessageW(dialog, &message); });
}
