#pragma once
// What the Win32 tests share: reading a window's text and class, finding the dialogs and message
// boxes of the test thread from the second thread that plays the user, and pumping the test
// thread's messages until a condition holds.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

inline std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

inline std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// Dialogs and message boxes alike: both are of the dialog class.
inline bool IsVisibleDialog(HWND window) { return ClassOf(window) == L"#32770" && ::IsWindowVisible(window); }

inline bool HasChildWithText(HWND parent, const std::wstring& text) {
    struct Search {
        const std::wstring* text;
        bool found;
    } search = {&text, false};
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            s->found = TextOf(child) == *s->text;
            return !s->found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A visible dialog of the thread, with this caption unless the caption is null; null if none.
inline HWND FindVisibleDialogOfThread(DWORD threadId, const wchar_t* caption = nullptr) {
    struct Search {
        const wchar_t* caption;
        HWND found;
    } search = {caption, nullptr};
    ::EnumThreadWindows(
        threadId,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (IsVisibleDialog(window) && (s->caption == nullptr || TextOf(window) == s->caption)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits up to ten seconds for FindVisibleDialogOfThread to find one; for a second thread while
// the thread under test sits in a modal loop.
inline HWND WaitForDialogOfThread(DWORD threadId, const wchar_t* caption = nullptr) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (HWND found = FindVisibleDialogOfThread(threadId, caption)) {
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

inline void PumpMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Pumps this thread's messages until the condition holds; false if it never did within ten seconds.
inline bool PumpUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        PumpMessages();
        ::Sleep(10);
    }
    return true;
}
