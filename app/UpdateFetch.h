#pragma once
// The update check's network side: the version document over WinINet, and the program's own
// version number. The worker thread of the update dialog calls FetchUpdateInfo.

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

// A version document is a few bytes: a longer answer is not one, and is not read further.
constexpr std::size_t kUpdateDocumentLimit = 64 * 1024;
// The whole check, from connecting to the last byte, ends within this time.
constexpr DWORD kUpdateCheckDeadlineMilliseconds = 20000;

// kFetchDocumentRead with the body in text (from the ANSI code page), kFetchNoSuccessStatus when
// the server's answer is not 2xx, kFetchFailed when a connection or transfer failed, the answer
// was too long or the deadline passed, kFetchUnavailable without the system's Internet functions.
// The Internet handles of a check are left in `connection`: closing them can take a while after
// a check that gave up on a long answer (the system may read the rest of it first), so the
// caller closes them once the outcome has been handed on.
struct UpdateConnection;
struct UpdateConnectionCloser {
    void operator()(UpdateConnection* connection) const;
};
using UpdateConnectionHolder = std::unique_ptr<UpdateConnection, UpdateConnectionCloser>;

int FetchUpdateInfo(const std::wstring& address, const std::wstring& userAgent, std::wstring& text,
                    UpdateConnectionHolder& connection,
                    DWORD deadlineMilliseconds = kUpdateCheckDeadlineMilliseconds);

// From the program's own version resource; 0 without one.
double OwnVersionNumber();
