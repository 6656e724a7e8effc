/*
 * Shows message boxes whose text is broken to fit the owner's screen and which get an icon when
 * the caller named none. It also turns system error codes into words. Line widths are measured on
 * the screen DC in the font that message boxes use, with DEFAULT_GUI_FONT when that font cannot be
 * read.
 */
#include "MessageBox.h"

#include <cwchar>

#include "Handles.h"
#include "MessageText.h"

namespace {

// A message box keeps its text within this share of the work area's width, leaving room for its
// icon, margins and frame.
constexpr int kTextShareOfScreen = 2;  // one half

// A null or off-screen window falls back to the primary monitor's work area.
RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

// The font message boxes draw their text in.
UniqueFont MessageFont() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return UniqueFont();
    }
    return UniqueFont(::CreateFontIndirectW(&metrics.lfMessageFont));
}

}  // namespace

// MB_YESNO with no icon becomes MB_YESNO | MB_ICONQUESTION; MB_OK | MB_ICONERROR comes back
// unchanged; MB_ABORTRETRYIGNORE gets no icon.
UINT WithDefaultIcon(UINT type) {
    if ((type & MB_ICONMASK) != 0) {
        return type;
    }
    switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return type | MB_ICONWARNING;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return type | MB_ICONQUESTION;
    default:
        return type;
    }
}

std::wstring FitMessageToScreen(HWND window, const std::wstring& text) {
    RECT work = WorkAreaOf(window);
    // For example, a work area 1920 pixels wide allows lines of at most 960 pixels.
    int maxWidth = (work.right - work.left) / kTextShareOfScreen;
    ScopedWindowDc dc(nullptr);
    UniqueFont font = MessageFont();
    // font is declared before selected, so the previous object is put back into the DC before the
    // font is deleted.
    ScopedSelect selected(dc.Get(), font ? font.Get() : ::GetStockObject(DEFAULT_GUI_FONT));
    // GetTextExtentExPointW puts the number of characters that fit within maxWidth into fits;
    // BreakLongRuns raises a 0 to 1.
    return BreakLongRuns(text, [&dc, maxWidth](std::wstring_view run) {
        int fits = 0;
        SIZE size = {};
        ::GetTextExtentExPointW(dc.Get(), run.data(), static_cast<int>(run.size()), maxWidth, &fits, nullptr,
                                &size);
        return static_cast<std::size_t>(fits);
    });
}

int ShowMessageBox(HWND owner, const std::wstring& caption, const std::wstring& text, UINT type) {
    return ::MessageBoxW(owner, FitMessageToScreen(owner, text).c_str(), caption.c_str(), WithDefaultIcon(type));
}

std::wstring SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                        FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When FormatMessageW fails, text stays null and length is 0, so words starts empty.
    std::wstring words(text != nullptr ? text : L"", length);
    ::LocalFree(text);
    // System texts end in a line break, which is stripped here.
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) {
        words.pop_back();
    }
    // Codes the system has no words for are shown as a number: error 1234 becomes "Error 0x4D2.".
    if (words.empty()) {
        wchar_t code[32];
        std::swprintf(code, 32, L"Error 0x%X.", static_cast<unsigned>(error));
        words = code;
    }
    return words;
}
