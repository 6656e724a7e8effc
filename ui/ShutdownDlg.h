#pragma once
// The shutdown countdown after a finished repeat run: 60 seconds, then the computer is shut
// down, unless the user cancels. "Shutdown Immediate" does not wait.

#include <functional>

#include "../win/Dialog.h"

class CShutdownDlg final : public Dialog {
public:
    // shutdownComputer asks Windows to shut down; the tests count the requests instead.
    explicit CShutdownDlg(std::function<bool()> shutdownComputer);

private:
    bool OnInitDialog() override;
    bool OnTimer(UINT_PTR id) override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

    void ShowSecondsLeft();
    void ShutDownNow();

    int secondsLeft_ = 0;
    std::function<bool()> shutdownComputer_;
};
