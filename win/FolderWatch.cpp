/*
 * Watches one folder at a time on a worker thread that waits for both a manual-reset stop event
 * and the folder's change notification, and posts the given message to the window for each change.
 * Stop signals the event and joins the thread before closing the event, so the worker never waits
 * on a closed handle.
 */
#include "FolderWatch.h"

namespace {

// Change notifications report failure as INVALID_HANDLE_VALUE and are closed with
// FindCloseChangeNotification, not CloseHandle.
struct ChangeNotificationTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(Handle h) { ::FindCloseChangeNotification(h); }
};
using UniqueChangeNotification = UniqueResource<ChangeNotificationTraits>;

}  // namespace

bool FolderWatch::Watch(const std::wstring& folder, HWND window, UINT message) {
    // Stopping first keeps at most one worker running.
    Stop();
    UniqueChangeNotification change(::FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME));
    if (!change) {
        return false;
    }
    // Manual reset keeps the event signalled once set, so the worker sees it whenever it next
    // waits.
    stop_.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop_) {
        return false;
    }
    // The thread takes ownership of the notification and closes it. It only borrows the event,
    // which stop_ keeps.
    worker_ = std::thread(
        [change = change.Release(), stop = stop_.Get(), window, message]() noexcept {
            WaitForChanges(change, stop, window, message);
            ::FindCloseChangeNotification(change);
        });
    return true;
}

void FolderWatch::Stop() {
    if (worker_.joinable()) {
        ::SetEvent(stop_.Get());
        worker_.join();
    }
    stop_.Reset();
}

void FolderWatch::WaitForChanges(HANDLE change, HANDLE stop, HWND window, UINT message) noexcept {
    const HANDLE handles[] = {stop, change};
    // Stop comes first because WaitForMultipleObjects reports the lowest signalled index: when
    // both are set, the stop wins. A failed wait also ends the loop.
    while (::WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        ::PostMessageW(window, message, 0, 0);
        // Re-arms the notification for the next change. If this fails, the thread ends without
        // telling the window.
        if (!::FindNextChangeNotification(change)) {
            return;
        }
    }
}
