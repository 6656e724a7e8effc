#pragma once
// The update check's network side: the version document over WinINet, and the program's own
// version number. The worker thread of the update dialog calls FetchUpdateInfo.

#include <string>

// kFetchDocumentRead with the body in text (from the ANSI code page), kFetchNoSuccessStatus when
// the server's answer is not 2xx, kFetchFailed when a connection or transfer failed or timed out.
int FetchUpdateInfo(const std::wstring& address, const std::wstring& userAgent, std::wstring& text);

// From the program's own version resource; 0 without one.
double OwnVersionNumber();
