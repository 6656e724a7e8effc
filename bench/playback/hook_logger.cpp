// The witness of the playback bench and of the end-to-end repeat tests: a second process whose
// low-level mouse hook writes the high-resolution time, the message and the point of every
// injected mouse event, as another program would see them. One line per event:
// "<counter> <message> <x> <y>".
//   hook_logger.exe <output file> <ready event name> <done event name>

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

struct Seen {
    LONGLONG counter;
    WPARAM message;
    POINT point;
};

std::vector<Seen> g_seen;

LRESULT CALLBACK LogMouse(int code, WPARAM message, LPARAM data) noexcept {
    const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
    if (code == HC_ACTION && (event->flags & LLMHF_INJECTED)) {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        g_seen.push_back({now.QuadPart, message, event->pt});
    }
    return ::CallNextHookEx(nullptr, code, message, data);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fputs("usage: hook_logger <output> <ready event> <done event>\n", stderr);
        return 2;
    }
    g_seen.reserve(100000);
    HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE done = ::OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
    HHOOK hook = ::SetWindowsHookExW(WH_MOUSE_LL, LogMouse, ::GetModuleHandleW(nullptr), 0);
    if (!ready || !done || !hook) {
        return 1;
    }
    ::SetEvent(ready);
    // The hook is called while this thread waits for messages.
    while (::MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&message);
        }
    }
    ::UnhookWindowsHookEx(hook);
    FILE* out = ::_wfopen(argv[1], L"w");
    if (!out) {
        return 1;
    }
    for (const Seen& seen : g_seen) {
        std::fprintf(out, "%lld %u %ld %ld\n", seen.counter, static_cast<unsigned>(seen.message), seen.point.x,
                     seen.point.y);
    }
    std::fclose(out);
    return 0;
}
