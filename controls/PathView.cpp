#include "PathView.h"

#include "DpiScale.h"
#include "PathGeometry.h"
#include "WindowDpi.h"

namespace {

const COLORREF kBackground = RGB(255, 255, 255);
const COLORREF kScreenFrame = RGB(190, 190, 190);
const COLORREF kPathLine = RGB(70, 110, 200);
const COLORREF kPressMark = RGB(200, 40, 40);
const COLORREF kWheelMark = RGB(40, 150, 60);
const COLORREF kSelected = RGB(255, 140, 0);
constexpr int kMarkRadius = 3;  // at 96 DPI
constexpr int kSelectedLineWidth = 3;

bool IsPressOrWheel(const InputEvent& event) {
    return event.type == EV_LBUTTON_DOWN || event.type == EV_MBUTTON_DOWN || event.type == EV_RBUTTON_DOWN ||
           event.type == EV_WHEEL;
}

void DrawLine(HDC dc, const std::vector<PathPoint>& points, COLORREF colour, int width) {
    if (points.size() < 2) {
        return;
    }
    UniquePen pen(::CreatePen(PS_SOLID, width, colour));
    ScopedSelect selectPen(dc, pen.Get());
    // PathPoint is two ints, as POINT is.
    static_assert(sizeof(PathPoint) == sizeof(POINT));
    ::Polyline(dc, reinterpret_cast<const POINT*>(points.data()), static_cast<int>(points.size()));
}

void DrawDot(HDC dc, PathPoint at, int radius, COLORREF colour) {
    UniqueBrush brush(::CreateSolidBrush(colour));
    ScopedSelect fill(dc, brush.Get());
    ScopedSelect noOutline(dc, ::GetStockObject(NULL_PEN));
    ::Ellipse(dc, at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
}

void DrawMarks(HDC dc, const EventList& events, EventRange range, const PathProjection& projection, int radius,
               COLORREF pressColour, COLORREF wheelColour) {
    for (std::size_t i = range.first; i < range.end && i < events.size(); ++i) {
        if (IsPressOrWheel(events[i])) {
            DrawDot(dc, projection.Project(events[i].x, events[i].y), radius,
                    events[i].type == EV_WHEEL ? wheelColour : pressColour);
        }
    }
}

}  // namespace

bool CPathView::Attach(HWND staticControl) { return Subclass(staticControl); }

void CPathView::SetEvents(const EventList* events, int screenWidth, int screenHeight) {
    events_ = events;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    Redraw();
}

void CPathView::SetSelection(std::vector<EventRange> selection) {
    selection_ = std::move(selection);
    Redraw();
}

void CPathView::Redraw() {
    stale_ = true;
    if (Handle()) {
        ::InvalidateRect(Handle(), nullptr, FALSE);
    }
}

bool CPathView::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        result = 0;
        return true;
    case WM_ERASEBKGND:
        result = TRUE;  // the picture covers the whole control
        return true;
    case WM_SIZE:
        Redraw();
        return false;
    default:
        return false;
    }
}

void CPathView::OnPaint() {
    PaintScope paint(Handle());
    RECT client = {};
    ::GetClientRect(Handle(), &client);
    ScopedMemoryDc memory(paint.Dc());
    if (stale_ || !picture_ || pictureSize_.cx != client.right || pictureSize_.cy != client.bottom) {
        picture_.Reset(::CreateCompatibleBitmap(paint.Dc(), client.right, client.bottom));
        pictureSize_ = {client.right, client.bottom};
        ScopedSelect target(memory.Get(), picture_.Get());
        DrawPicture(memory.Get(), client.right, client.bottom);
        stale_ = false;
    }
    ScopedSelect source(memory.Get(), picture_.Get());
    ::BitBlt(paint.Dc(), 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
}

void CPathView::DrawPicture(HDC dc, int width, int height) const {
    RECT all = {0, 0, width, height};
    UniqueBrush background(::CreateSolidBrush(kBackground));
    ::FillRect(dc, &all, background.Get());
    if (events_ == nullptr) {
        return;
    }
    int dpi = WindowDpi(Handle());
    PathProjection projection(*events_, screenWidth_, screenHeight_, width, height, dpi);
    ScreenRect frame = projection.ScreenFrame();
    {
        UniquePen framePen(::CreatePen(PS_SOLID, 1, kScreenFrame));
        ScopedSelect pen(dc, framePen.Get());
        ScopedSelect hollow(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, frame.left, frame.top, frame.right + 1, frame.bottom + 1);
    }
    int radius = ScaleForDpi(kMarkRadius, dpi);
    DrawLine(dc, ProjectedPath(*events_, 0, events_->size(), projection), kPathLine, ScaleForDpi(1, dpi));
    DrawMarks(dc, *events_, {0, events_->size()}, projection, radius, kPressMark, kWheelMark);
    for (const EventRange& range : selection_) {
        std::vector<PathPoint> selected = ProjectedPath(*events_, range.first, range.end, projection);
        DrawLine(dc, selected, kSelected, ScaleForDpi(kSelectedLineWidth, dpi));
        if (selected.size() == 1) {
            DrawDot(dc, selected.front(), radius, kSelected);
        }
        DrawMarks(dc, *events_, range, projection, radius + ScaleForDpi(1, dpi), kSelected, kSelected);
    }
}
