#include "UpdateDlg.h"

#include <shellapi.h>

#include <mutex>

#include "../app/UpdateFetch.h"
#include "resource.h"

// What the dialog and its worker share. The worker posts its outcome only while `dialog` is set,
// and the dialog clears it under the same lock when it goes, so an abandoned check never touches
// a window that is gone; it ends on its own, and the program never waits for it.
struct UpdateCheckMailbox {
    std::mutex lock;
    HWND dialog = nullptr;
    std::wstring checkAddress;
    std::wstring userAgent;
    double ownVersionNumber = 0;
};

namespace {

constexpr UINT kOutcomeMessage = WM_APP + 1;  // wParam: the UpdateOutcome

UpdateOutcome CheckForUpdate(const UpdateCheckMailbox& mailbox, UpdateConnectionHolder& connection) {
    try {
        std::wstring document;
        int status = FetchUpdateInfo(mailbox.checkAddress, mailbox.userAgent, document, connection);
        return DecideUpdate(status, document, mailbox.ownVersionNumber);
    } catch (...) {
        return UpdateOutcome::Failed;
    }
}

using SharedMailbox = std::shared_ptr<UpdateCheckMailbox>;

// The worker owns its share of the mailbox, so the mailbox outlives whichever of the two ends last.
// The check's connection closes only after the outcome is posted, however long that takes.
DWORD WINAPI UpdateWorker(void* parameter) noexcept {
    std::unique_ptr<SharedMailbox> shared(static_cast<SharedMailbox*>(parameter));
    UpdateCheckMailbox& mailbox = **shared;
    UpdateConnectionHolder connection;
    UpdateOutcome outcome = CheckForUpdate(mailbox, connection);
    std::lock_guard<std::mutex> guard(mailbox.lock);
    if (mailbox.dialog != nullptr) {
        ::PostMessageW(mailbox.dialog, kOutcomeMessage, static_cast<WPARAM>(outcome), 0);
    }
    return 0;
}

}  // namespace

CUpdateDlg::CUpdateDlg(std::wstring checkAddress, std::wstring productPageAddress, std::wstring userAgent)
    : Dialog(IDD_UPDATE), productPageAddress_(std::move(productPageAddress)),
      mailbox_(std::make_shared<UpdateCheckMailbox>()) {
    mailbox_->checkAddress = std::move(checkAddress);
    mailbox_->userAgent = std::move(userAgent);
}

bool CUpdateDlg::OnInitDialog() {
    ::ShowWindow(Item(IDC_UPDATE_YES), SW_HIDE);
    ::ShowWindow(Item(IDC_UPDATE_ANSWER), SW_SHOW);
    StartCheck();
    return false;
}

void CUpdateDlg::StartCheck() {
    mailbox_->dialog = Handle();
    mailbox_->ownVersionNumber = OwnVersionNumber();
    auto* shared = new SharedMailbox(mailbox_);
    HANDLE worker = ::CreateThread(nullptr, 0, UpdateWorker, shared, 0, nullptr);
    if (worker == nullptr) {
        delete shared;
        ShowOutcome(UpdateOutcome::Failed);
        return;
    }
    ::CloseHandle(worker);
}

bool CUpdateDlg::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
    case IDC_UPDATE_YES:
        ::ShellExecuteW(Handle(), L"open", productPageAddress_.c_str(), nullptr, nullptr, SW_SHOW);
        EndDialog(IDOK);
        return true;
    case IDC_UPDATE_ANSWER:
        EndDialog(IDCANCEL);
        return true;
    default:
        return Dialog::OnCommand(id, notifyCode, control);
    }
}

bool CUpdateDlg::OnOtherMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    if (message != kOutcomeMessage) {
        return false;
    }
    ShowOutcome(static_cast<UpdateOutcome>(wParam));
    result = TRUE;
    return true;
}

void CUpdateDlg::OnDestroy() {
    std::lock_guard<std::mutex> guard(mailbox_->lock);
    mailbox_->dialog = nullptr;
}

void CUpdateDlg::ShowOutcome(UpdateOutcome outcome) {
    HWND message = Item(IDC_UPDATE_MESSAGE);
    HWND answer = Item(IDC_UPDATE_ANSWER);
    switch (outcome) {
    case UpdateOutcome::Failed:
        ::SetWindowTextW(message, L"Connection timed out! Please check your network connection and try again.");
        ::SetWindowTextW(answer, L"OK");
        break;
    case UpdateOutcome::Unavailable:
        ::SetWindowTextW(message, L"The update check is not available: the system's wininet.dll could not be loaded.");
        ::SetWindowTextW(answer, L"OK");
        break;
    case UpdateOutcome::NoUpdate:
        ::SetWindowTextW(message, L"The current program is the latest version, no update!");
        ::SetWindowTextW(answer, L"OK");
        break;
    case UpdateOutcome::UpdateAvailable:
        ::SetWindowTextW(message, L"There is a new version, would you like to check it out now?");
        PlaceAnswerButtonsSideBySide();
        ::SetWindowTextW(answer, L"No");
        ::SetWindowTextW(Item(IDC_UPDATE_YES), L"Yes");
        ::ShowWindow(Item(IDC_UPDATE_YES), SW_SHOW);
        break;
    }
}

// Both keep their sizes and the answer button's height on the dialog.
void CUpdateDlg::PlaceAnswerButtonsSideBySide() {
    RECT client;
    ::GetClientRect(Handle(), &client);
    HWND answer = Item(IDC_UPDATE_ANSWER);
    RECT answerRect;
    ::GetWindowRect(answer, &answerRect);
    POINT topLeft = {answerRect.left, answerRect.top};
    ::ScreenToClient(Handle(), &topLeft);
    AnswerButtonsX x = SideBySideAnswerButtons(client.right - client.left, answerRect.right - answerRect.left);
    UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetWindowPos(answer, nullptr, x.answer, topLeft.y, 0, 0, flags);
    ::SetWindowPos(Item(IDC_UPDATE_YES), nullptr, x.yes, topLeft.y, 0, 0, flags);
}
