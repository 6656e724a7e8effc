#include "HeaderCtrlCl.h"

#include <commctrl.h>

#include <string>

#include "../win/DpiChange.h"
#include "DpiScale.h"
#include "WindowDpi.h"

namespace {

constexpr int kTitleIndent = 3;
constexpr int kMaxTitle = 256;

// The three pictures every header shares: a column's background, a column's left edge (also of
// the empty area after the last column) and its right edge. Only their leftmost pixel column is
// used, stretched to the header's height.
struct SkinBitmaps {
    UniqueBitmap middle;
    UniqueBitmap left;
    UniqueBitmap right;
};

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L'\\'));
}

UniqueBitmap LoadSkinBitmap(const std::wstring& folder, const wchar_t* name) {
    std::wstring path = folder + L"\\Skin\\" + name;
    return UniqueBitmap(
        static_cast<HBITMAP>(::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
}

const SkinBitmaps& Skin() {
    static const SkinBitmaps skin = [] {
        std::wstring folder = ProgramFolder();
        return SkinBitmaps{LoadSkinBitmap(folder, L"list_header.bmp"), LoadSkinBitmap(folder, L"list_header_left.bmp"),
                           LoadSkinBitmap(folder, L"list_header_right.bmp")};
    }();
    return skin;
}

// Copies the bitmap's leftmost pixel column to the columns from x to right - 1, as tall as the
// header. Nothing is drawn from a bitmap that could not be loaded.
void DrawSkinColumn(HDC dc, HBITMAP bitmap, int x, int right, int height) {
    BITMAP info = {};
    if (bitmap == nullptr || x >= right || !::GetObjectW(bitmap, sizeof info, &info)) {
        return;
    }
    ScopedMemoryDc source(dc);
    ScopedSelect selected(source.Get(), bitmap);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, x, 0, right - x, height, source.Get(), 0, 0, 1, info.bmHeight, SRCCOPY);
}

std::wstring ColumnTitle(HWND header, int index) {
    wchar_t title[kMaxTitle] = {};
    HDITEMW item = {};
    item.mask = HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = kMaxTitle;
    ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return title;
}

}  // namespace

CHeaderCtrlCl::CHeaderCtrlCl() { Skin(); }

int CHeaderCtrlCl::Scaled(int pixels) const { return ScaleForDpi(pixels, dpi_); }

bool CHeaderCtrlCl::Attach(HWND header) {
    if (!Subclass(header)) {
        return false;
    }
    SetDpi(WindowDpi(header));
    return true;
}

void CHeaderCtrlCl::SetDpi(int dpi) {
    dpi_ = dpi;
    // The list asks its header for the layout, and places its rows below it, when its size
    // changes: one pixel taller and back.
    HWND list = ::GetParent(Handle());
    RECT frame = {};
    ::GetWindowRect(list, &frame);
    constexpr UINT kSizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetWindowPos(list, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + 1, kSizeOnly);
    ::SetWindowPos(list, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, kSizeOnly);
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

bool CHeaderCtrlCl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        Paint();
        result = 0;
        return true;
    case WM_ERASEBKGND:
        result = TRUE;
        return true;
    case kDpiChangedAfterParent:
        SetDpi(WindowDpi(Handle()));
        return false;
    case HDM_LAYOUT: {
        result = DefaultHandling(message, wParam, lParam);
        auto& layout = *reinterpret_cast<HDLAYOUT*>(lParam);
        layout.pwpos->cy = Scaled(headerHeight_);
        layout.prc->top = Scaled(headerHeight_);
        return true;
    }
    default:
        return false;
    }
}

// Drawn off-screen and copied at once, so the header never flickers.
void CHeaderCtrlCl::Paint() {
    PaintScope paint(Handle());
    RECT client = {};
    ::GetClientRect(Handle(), &client);
    ScopedMemoryDc memory(paint.Dc());
    UniqueBitmap canvas(::CreateCompatibleBitmap(paint.Dc(), client.right, client.bottom));
    ScopedSelect selectedCanvas(memory.Get(), canvas.Get());
    PaintColumns(memory.Get(), client);
    ::BitBlt(paint.Dc(), 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
}

void CHeaderCtrlCl::PaintColumns(HDC dc, const RECT& client) {
    const SkinBitmaps& skin = Skin();
    int height = client.bottom;
    int count = static_cast<int>(::SendMessageW(Handle(), HDM_GETITEMCOUNT, 0, 0));
    int lastRight = 0;
    for (int i = 0; i < count; ++i) {
        RECT column = {};
        ::SendMessageW(Handle(), HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
        int x = column.left;
        if (i > 0 && column.right > column.left) {
            DrawSkinColumn(dc, skin.left.Get(), x, x + 1, height);
            ++x;
        }
        DrawSkinColumn(dc, skin.middle.Get(), x, column.right - 1, height);
        if (column.right - column.left > 1) {
            DrawSkinColumn(dc, skin.right.Get(), column.right - 1, column.right, height);
        }
        // A font per column, as a fixed face and height whatever the list's own font.
        UniqueFont font(::CreateFontW(Scaled(fontHeight_), Scaled(fontWidth_), 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      DEFAULT_PITCH | FF_DONTCARE, L"MS Shell Dlg"));
        ScopedSelect selectedFont(dc, font.Get());
        std::wstring title = ColumnTitle(Handle(), i);
        TEXTMETRICW metrics = {};
        ::GetTextMetricsW(dc, &metrics);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, textColor_);
        int y = column.top + ((column.bottom - column.top) - metrics.tmHeight) / 2;
        ::TextOutW(dc, column.left + Scaled(kTitleIndent), y, title.c_str(), static_cast<int>(title.size()));
        lastRight = column.right;
    }
    if (count == 0) {
        DrawSkinColumn(dc, skin.middle.Get(), 0, client.right, height);
        return;
    }
    if (client.right > lastRight) {
        DrawSkinColumn(dc, skin.left.Get(), lastRight, lastRight + 1, height);
        DrawSkinColumn(dc, skin.middle.Get(), lastRight + 1, client.right, height);
    }
}
