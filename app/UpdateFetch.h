#pragma once
// The update check's network side: the version document over WinINet, and the program's own
// version number. The worker thread of the update dialog calls FetchUpdateInfo.

#include <windows.h>

#include <cstddef>
#include <string>

// A version document is a few bytes: a longer answer is not one, and is not read further.
constexpr std::size_t kUpdateDocumentLimit = 64 * 1024;
// The whole check, from connecting to the last byte, ends within this time.
constexpr DWORD kUpdateCheckDeadlineMilliseconds = 20000;

// kFetchDocumentRead with the body in text (from the ANSI code page), kFetchNoSuccessStatus when
// the server's answer is not 2xx, kFetchFailed when a connection or transfer failed, the answer
// was too long or the deadline passed, kFetchUnavailable without the system's Internet functions.
int FetchUpdateInfo(const std::wstring& address, const std::wstring& userAgent, std::wstring& text,
                    DWORD deadlineMilliseconds = kUpdateCheckDeadlineMilliseconds);

// From the program's own version resource; 0 without one.
double OwnVersionNumber();
