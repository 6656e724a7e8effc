#pragma once
// The update check: a worker thread fetches the published version number while the dialog
// waits, then the dialog says whether a newer version exists and offers its product page.

#include <memory>
#include <string>

#include "../app/UpdateCheck.h"
#include "../win/Dialog.h"

struct UpdateCheckMailbox;

class CUpdateDlg final : public Dialog {
public:
    CUpdateDlg(std::wstring checkAddress, std::wstring productPageAddress, std::wstring userAgent);

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnDestroy() override;

    void StartCheck();
    void ShowOutcome(UpdateOutcome outcome);
    void PlaceAnswerButtonsSideBySide();

    std::wstring productPageAddress_;
    std::shared_ptr<UpdateCheckMailbox> mailbox_;  // shared with the worker
};
