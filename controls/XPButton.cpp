#include "XPButton.h"

#include <commctrl.h>

#include "../win/DpiChange.h"
#include "DpiScale.h"
#include "WindowDpi.h"
#include "XPButtonLook.h"

namespace {

constexpr int kCornerEllipse = 5;
constexpr int kMaxTextLength = 259;
constexpr int kPressedShift = 1;

struct EdgePen {
    int width;  // at 96 DPI
    COLORREF colour;
};

// Left, right, top and bottom edge of each frame.
constexpr EdgePen kHoverEdges[] = {
    {3, RGB(250, 196, 88)}, {3, RGB(251, 202, 106)}, {2, RGB(252, 210, 121)}, {2, RGB(229, 151, 0)}};
constexpr EdgePen kFocusEdges[] = {
    {3, RGB(153, 198, 252)}, {3, RGB(162, 189, 252)}, {2, RGB(162, 201, 255)}, {2, RGB(162, 201, 255)}};
constexpr EdgePen kBorder = {1, RGB(0, 60, 116)};

UniquePen CreateEdgePen(const EdgePen& edge, int dpi) {
    return UniquePen(::CreatePen(PS_INSIDEFRAME, ScaleForDpi(edge.width, dpi), edge.colour));
}

std::wstring WindowText(HWND window) {
    wchar_t text[kMaxTextLength + 1] = {};
    ::GetWindowTextW(window, text, kMaxTextLength + 1);
    return text;
}

}  // namespace

CXPButton::CXPButton(HWND mainWindow) : mainWindow_(mainWindow) {}

bool CXPButton::Attach(HWND button) {
    if (!Subclass(button)) {
        return false;
    }
    SetDpi(WindowDpi(button));
    LONG_PTR style = ::GetWindowLongPtrW(button, GWL_STYLE);
    ::SetWindowLongPtrW(button, GWL_STYLE, style | BS_OWNERDRAW);
    ::InvalidateRect(button, nullptr, TRUE);
    return true;
}

void CXPButton::SetDpi(int dpi) {
    dpi_ = dpi;
    CreatePens();
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

// The pens' widths follow the button's DPI, so they are made when the button is known.
void CXPButton::CreatePens() {
    borderPen_ = CreateEdgePen(kBorder, dpi_);
    for (int edge = 0; edge < 4; ++edge) {
        hoverPens_.edges[edge] = CreateEdgePen(kHoverEdges[edge], dpi_);
        focusPens_.edges[edge] = CreateEdgePen(kFocusEdges[edge], dpi_);
    }
}

bool CXPButton::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove();
        return false;  // the button's own handling follows
    case WM_MOUSEHOVER:
        hover_ = true;
        ::InvalidateRect(Handle(), nullptr, TRUE);
        return true;
    case WM_MOUSELEAVE:
        hover_ = false;
        tracking_ = false;
        ::InvalidateRect(Handle(), nullptr, FALSE);
        return true;
    case WM_ERASEBKGND:
        result = TRUE;  // the owner-draw paints every pixel: no flicker through an erase
        return true;
    case kDpiChangedAfterParent:
        SetDpi(WindowDpi(Handle()));
        return false;
    default:
        return false;
    }
}

// One hover request at a time: after the first hover the button keeps its hover look until the
// pointer leaves.
void CXPButton::OnMouseMove() {
    if (tracking_) {
        return;
    }
    TRACKMOUSEEVENT request = {};
    request.cbSize = sizeof request;
    request.dwFlags = TME_HOVER | TME_LEAVE;
    request.hwndTrack = Handle();
    request.dwHoverTime = 1;
    tracking_ = ::_TrackMouseEvent(&request) != FALSE;
}

bool CXPButton::OnReflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message != WM_DRAWITEM) {
        return false;
    }
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    result = TRUE;
    return true;
}

void CXPButton::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    ScopedSavedDc saved(dc);
    std::wstring text = WindowText(Handle());
    DrawBorder(dc, item.rcItem);

    focused_ = (item.itemState & ODS_FOCUS) != 0;
    emphasised_ = (item.itemState & (ODS_FOCUS | ODS_SELECTED | ODS_DEFAULT)) != 0;
    bool pressed = (item.itemState & ODS_SELECTED) != 0;

    RECT face = item.rcItem;
    ::InflateRect(&face, -SystemMetricForDpi(SM_CXEDGE, dpi_), -SystemMetricForDpi(SM_CYEDGE, dpi_));
    DrawGradient(dc, face);
    if (hover_ || focused_) {
        DrawStateFrame(dc, face);
    }
    DrawText(dc, face, text, pressed, (item.itemState & ODS_DISABLED) != 0);
}

// The background colour behind rounded corners, the rounded border filled with the DC's brush.
void CXPButton::DrawBorder(HDC dc, const RECT& rect) {
    ScopedSelect pen(dc, borderPen_.Get());
    ::SetBkColor(dc, GetBackColor());
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    int corner = ScaleForDpi(kCornerEllipse, dpi_);
    ::RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

void CXPButton::DrawGradient(HDC dc, const RECT& face) {
    auto colours = GradientColours(hover_, emphasised_);
    std::array<UniqueBrush, kGradientColours> brushes;
    for (int i = 0; i < kGradientColours; ++i) {
        brushes[i].Reset(::CreateSolidBrush(RGB(colours[i].red, colours[i].green, colours[i].blue)));
    }
    int height = face.bottom - face.top;
    for (int row = 0; row <= height; ++row) {
        RECT line = {face.left, face.top + row, face.right, face.top + row + 1};
        ::FillRect(dc, &line, brushes[GradientColourOfRow(row, height)].Get());
    }
}

void CXPButton::DrawStateFrame(HDC dc, const RECT& face) {
    bool hoverLook = hover_ || !focused_;
    const FramePens& pens = hoverLook ? hoverPens_ : focusPens_;
    auto [l, t, r, b] = face;
    struct Line {
        int fromX, fromY, toX, toY;
    } lines[] = {{l, b - 1, l, t + 1}, {r - 1, b - 1, r - 1, t}, {l - 1, t, r - 1, t}, {l, b, r - 1, b}};
    POINT previousPosition;
    ::MoveToEx(dc, 0, 0, &previousPosition);
    for (int edge = 0; edge < 4; ++edge) {
        ScopedSelect pen(dc, pens.edges[edge].Get());
        ::MoveToEx(dc, lines[edge].fromX, lines[edge].fromY, nullptr);
        ::LineTo(dc, lines[edge].toX, lines[edge].toY);
    }
    ::MoveToEx(dc, previousPosition.x, previousPosition.y, nullptr);
    if (!hoverLook) {
        ::DrawFocusRect(dc, &face);
    }
}

// The button's own font, else the main window's.
HFONT CXPButton::TextFont() const {
    auto font = reinterpret_cast<HFONT>(::SendMessageW(Handle(), WM_GETFONT, 0, 0));
    if (font == nullptr && mainWindow_ != nullptr) {
        font = reinterpret_cast<HFONT>(::SendMessageW(mainWindow_, WM_GETFONT, 0, 0));
    }
    return font;
}

void CXPButton::DrawText(HDC dc, const RECT& face, const std::wstring& text, bool pressed, bool disabled) {
    if (HFONT font = TextFont()) {
        ::SelectObject(dc, font);  // undone with the saved DC state
    }
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    int x = (face.left + face.right) / 2 - size.cx / 2;
    int y = (face.top + face.bottom) / 2 - size.cy / 2;
    if (pressed) {
        x += ScaleForDpi(kPressedShift, dpi_);
        y += ScaleForDpi(kPressedShift, dpi_);
    }
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text.c_str()), static_cast<WPARAM>(text.size()), x,
                 y, size.cx, size.cy, DST_TEXT | (disabled ? DSS_DISABLED : DSS_NORMAL));
}
