/*
 * Fetches the update document over HTTP or HTTPS with WinInet functions looked up once at run
 * time. FetchUpdateInfo cracks the address, opens the Internet, connection and request handles
 * into the caller's holder, sends a GET and checks the status, then ReadDocument collects the
 * body. One Deadline, started before the address is cracked, caps every wait along the way, and
 * each failure returns a status code.
 */
#include "UpdateFetch.h"

#include <windows.h>

#include <wininet.h>

#include <algorithm>
#include <string>

#include "../engine/AnsiText.h"
#include "../win/Handles.h"
#include "../win/SystemLibrary.h"
#include "Startup.h"
#include "UpdateCheck.h"

namespace {

// wininet.dll is not one of the system's known DLLs: its functions come from the system folder
// at the first check.
struct WinInet {
    decltype(&::InternetCrackUrlW) crackUrl = nullptr;
    decltype(&::InternetOpenW) open = nullptr;
    decltype(&::InternetConnectW) connect = nullptr;
    decltype(&::HttpOpenRequestW) openRequest = nullptr;
    decltype(&::InternetSetOptionW) setOption = nullptr;
    decltype(&::HttpSendRequestW) sendRequest = nullptr;
    decltype(&::HttpQueryInfoW) queryInfo = nullptr;
    decltype(&::InternetQueryDataAvailable) dataAvailable = nullptr;
    decltype(&::InternetReadFile) readFile = nullptr;
    decltype(&::InternetCloseHandle) closeHandle = nullptr;

    // Any missing function makes the whole check unavailable rather than half usable.
    bool Complete() const {
        return crackUrl && open && connect && openRequest && setOption && sendRequest && queryInfo && dataAvailable &&
               readFile && closeHandle;
    }
};

template <typename Function>
void Resolve(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SystemFunction(L"wininet.dll", name));
}

const WinInet& LoadWinInet() {
    // A function-local static is initialized once, even with several threads, so a function not
    // found stays null and is not looked up again.
    static const WinInet functions = [] {
        WinInet loaded;
        Resolve(loaded.crackUrl, "InternetCrackUrlW");
        Resolve(loaded.open, "InternetOpenW");
        Resolve(loaded.connect, "InternetConnectW");
        Resolve(loaded.openRequest, "HttpOpenRequestW");
        Resolve(loaded.setOption, "InternetSetOptionW");
        Resolve(loaded.sendRequest, "HttpSendRequestW");
        Resolve(loaded.queryInfo, "HttpQueryInfoW");
        Resolve(loaded.dataAvailable, "InternetQueryDataAvailable");
        Resolve(loaded.readFile, "InternetReadFile");
        Resolve(loaded.closeHandle, "InternetCloseHandle");
        return loaded;
    }();
    return functions;
}

struct InternetHandleTraits {
    using Handle = HINTERNET;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    // Handles exist only after Complete() succeeded, so closeHandle is set here.
    static void Close(Handle h) { LoadWinInet().closeHandle(h); }
};
using UniqueInternetHandle = UniqueResource<InternetHandleTraits>;

constexpr DWORD kReadBlockSize = 1024;

// Time-outs only hold on a request handle: a server that accepts and never answers would
// otherwise keep the check waiting for minutes. Each wait gets what is left of the check's time.
class Deadline {
public:
    explicit Deadline(DWORD milliseconds) : end_(::GetTickCount64() + milliseconds) {}

    bool Passed() const { return ::GetTickCount64() >= end_; }

    void LimitWaits(const WinInet& wininet, HINTERNET request) const {
        ULONGLONG now = ::GetTickCount64();
        // Once the deadline has passed the waits are set to 1 ms, and the caller's Passed() check
        // ends the fetch.
        DWORD left = now >= end_ ? 1 : static_cast<DWORD>(end_ - now);
        for (DWORD option :
             {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
            wininet.setOption(request, option, &left, sizeof left);
        }
    }

private:
    ULONGLONG end_;
};

// The body up to the size limit; a longer one, a failed read or the deadline fails the check.
// Only what has arrived is read, so a server sending a byte at a time cannot hold a read open.
int ReadDocument(const WinInet& wininet, HINTERNET request, const Deadline& deadline, std::wstring& text) {
    std::string body;
    char block[kReadBlockSize];
    for (;;) {
        // Set again before each read, so the waits shrink as the deadline nears.
        deadline.LimitWaits(wininet, request);
        DWORD available = 0;
        DWORD read = 0;
        // Ask what has arrived, check the deadline, then read no more than that and no more than
        // one block.
        if (!wininet.dataAvailable(request, &available, 0, 0) || deadline.Passed() ||
            !wininet.readFile(request, block, std::min(available, kReadBlockSize), &read)) {
            return kFetchFailed;
        }
        // A successful read of nothing marks the end of the body.
        if (read == 0) {
            text = DecodeAnsiText(body.data(), body.size());
            return kFetchDocumentRead;
        }
        // Checked before appending, so the body never grows beyond kUpdateDocumentLimit.
        if (body.size() + read > kUpdateDocumentLimit) {
            return kFetchFailed;
        }
        body.append(block, read);
    }
}

}  // namespace

// Closed child first: the request, the connection, then the Internet handle.
struct UpdateConnection {
    // Members are destroyed in reverse declaration order, which is what closes the request, then
    // the connection, then the Internet handle.
    UniqueInternetHandle internet;
    UniqueInternetHandle connection;
    UniqueInternetHandle request;
};

// Defined where UpdateConnection is complete, so the delete runs its members' destructors.
void UpdateConnectionCloser::operator()(UpdateConnection* connection) const { delete connection; }

int FetchUpdateInfo(const std::wstring& address, const std::wstring& userAgent, std::wstring& text,
                    UpdateConnectionHolder& held, DWORD deadlineMilliseconds) {
    // Cleared first, so every outcome but a read document leaves the text empty.
    text.clear();
    const WinInet& wininet = LoadWinInet();
    if (!wininet.Complete()) {
        return kFetchUnavailable;
    }
    Deadline deadline(deadlineMilliseconds);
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
    if (!wininet.crackUrl(address.c_str(), 0, 0, &parts)) {
        return kFetchFailed;
    }
    // Any connection from an earlier call is closed here, and the new handles stay with the caller
    // after return, whatever the outcome.
    held.reset(new UpdateConnection);
    UniqueInternetHandle& internet = held->internet;
    UniqueInternetHandle& connection = held->connection;
    UniqueInternetHandle& request = held->request;
    internet.Reset(wininet.open(userAgent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    // Each handle is opened only if the one before it exists, so the single check of request
    // covers all three.
    connection.Reset(internet ? wininet.connect(internet.Get(), host, parts.nPort, nullptr, nullptr,
                                                INTERNET_SERVICE_HTTP, 0, 1)
                              : nullptr);
    // Bypass the cache both ways, send no cookies, show no dialogs, and use TLS for an https
    // address.
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI |
                  (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
    std::wstring object = std::wstring(path) + query;
    request.Reset(connection ? wininet.openRequest(connection.Get(), L"GET", object.c_str(), nullptr, nullptr, nullptr,
                                                   flags, 1)
                             : nullptr);
    if (!request) {
        return kFetchFailed;
    }
    deadline.LimitWaits(wininet, request.Get());
    if (!wininet.sendRequest(request.Get(), nullptr, 0, nullptr, 0) || deadline.Passed()) {
        return kFetchFailed;
    }
    DWORD status = 0;
    DWORD size = sizeof status;
    // A failed status query is reported as no success, which DecideUpdate turns into no update.
    if (!wininet.queryInfo(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) ||
        status < 200 || status > 299) {
        return kFetchNoSuccessStatus;
    }
    return ReadDocument(wininet, request.Get(), deadline, text);
}

// 0 without a version resource, the same fallback VersionNumberOf uses for unreadable text.
double OwnVersionNumber() {
    ProductVersion version;
    return ReadProductVersion(version) ? VersionNumberOf(version) : 0;
}
