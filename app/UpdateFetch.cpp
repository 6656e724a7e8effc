#include "UpdateFetch.h"

#include <windows.h>

#include <wininet.h>

#include "../engine/AnsiText.h"
#include "../win/Handles.h"
#include "Startup.h"
#include "UpdateCheck.h"

namespace {

struct InternetHandleTraits {
    using Handle = HINTERNET;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { ::InternetCloseHandle(h); }
};
using UniqueInternetHandle = UniqueResource<InternetHandleTraits>;

// Time-outs only hold on a request handle: a server that accepts and never answers would
// otherwise keep the check waiting for minutes.
constexpr DWORD kRequestTimeoutMs = 15000;
constexpr DWORD kReadBlockSize = 1024;

void SetRequestTimeouts(HINTERNET request) {
    DWORD timeout = kRequestTimeoutMs;
    for (DWORD option :
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
        ::InternetSetOptionW(request, option, &timeout, sizeof timeout);
    }
}

}  // namespace

int FetchUpdateInfo(const std::wstring& address, const std::wstring& userAgent, std::wstring& text) {
    text.clear();
    wchar_t host[256] = {};
    wchar_t path[2048] = {};
    wchar_t query[2048] = {};
    URL_COMPONENTSW parts = {};
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host;
    parts.dwHostNameLength = static_cast<DWORD>(std::size(host));
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = static_cast<DWORD>(std::size(path));
    parts.lpszExtraInfo = query;
    parts.dwExtraInfoLength = static_cast<DWORD>(std::size(query));
    if (!::InternetCrackUrlW(address.c_str(), 0, 0, &parts)) {
        return kFetchFailed;
    }
    UniqueInternetHandle internet(
        ::InternetOpenW(userAgent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    UniqueInternetHandle connection(internet ? ::InternetConnectW(internet.Get(), host, parts.nPort, nullptr, nullptr,
                                                                  INTERNET_SERVICE_HTTP, 0, 1)
                                             : nullptr);
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI |
                  (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
    std::wstring object = std::wstring(path) + query;
    UniqueInternetHandle request(
        connection ? ::HttpOpenRequestW(connection.Get(), L"GET", object.c_str(), nullptr, nullptr, nullptr, flags, 1)
                   : nullptr);
    if (!request) {
        return kFetchFailed;
    }
    SetRequestTimeouts(request.Get());
    if (!::HttpSendRequestW(request.Get(), nullptr, 0, nullptr, 0)) {
        return kFetchFailed;
    }
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!::HttpQueryInfoW(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) ||
        status < 200 || status > 299) {
        return kFetchNoSuccessStatus;
    }
    char block[kReadBlockSize];
    for (;;) {
        DWORD read = 0;
        if (!::InternetReadFile(request.Get(), block, kReadBlockSize, &read)) {
            return kFetchFailed;
        }
        if (read == 0) {
            return kFetchDocumentRead;
        }
        text += DecodeAnsiText(block, read);
    }
}

double OwnVersionNumber() {
    ProductVersion version;
    return ReadProductVersion(version) ? VersionNumberOf(version) : 0;
}
