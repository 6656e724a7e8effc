#include "PathGeometry.h"

#include <algorithm>
#include <cmath>

#include "DpiScale.h"

namespace {

constexpr int kListShareInPercent = 55;
constexpr int kListMinimumWidth = 430;  // the six columns at their widths, a scroll bar and a border
constexpr int kGap = 6;
constexpr int kPictureMargin = 10;

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

EditorLayout LayOutEditor(int clientWidth, int clientHeight, int statusBarHeight, int dpi) {
    int gap = ScaleForDpi(kGap, dpi);
    int bottom = std::max(0, clientHeight - statusBarHeight);
    int listWidth = std::max(clientWidth * kListShareInPercent / 100, ScaleForDpi(kListMinimumWidth, dpi));
    listWidth = std::min(listWidth, std::max(0, clientWidth - 2 * gap));
    EditorLayout layout;
    layout.list = {0, 0, listWidth, bottom};
    layout.picture = {std::min(clientWidth, listWidth + gap), 0, clientWidth, bottom};
    return layout;
}

PathProjection::PathProjection(const EventList& events, int screenWidth, int screenHeight, int pictureWidth,
                               int pictureHeight, int dpi) {
    int left = 0, top = 0, right = std::max(screenWidth, 1), bottom = std::max(screenHeight, 1);
    for (const InputEvent& event : events) {
        if (IsMouseEvent(event)) {
            left = std::min<int>(left, event.x);
            top = std::min<int>(top, event.y);
            right = std::max(right, event.x + 1);
            bottom = std::max(bottom, event.y + 1);
        }
    }
    int margin = ScaleForDpi(kPictureMargin, dpi);
    double room = std::min(static_cast<double>(std::max(pictureWidth - 2 * margin, 1)) / (right - left),
                           static_cast<double>(std::max(pictureHeight - 2 * margin, 1)) / (bottom - top));
    areaLeft_ = left;
    areaTop_ = top;
    scale_ = room;
    offsetX_ = (pictureWidth - (right - left) * scale_) / 2;
    offsetY_ = (pictureHeight - (bottom - top) * scale_) / 2;
    PathPoint topLeft = Project(0, 0);
    PathPoint bottomRight = Project(screenWidth, screenHeight);
    screenFrame_ = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

PathPoint PathProjection::Project(int x, int y) const {
    return {Round(offsetX_ + (x - areaLeft_) * scale_), Round(offsetY_ + (y - areaTop_) * scale_)};
}

std::vector<PathPoint> ProjectedPath(const EventList& events, std::size_t first, std::size_t end,
                                     const PathProjection& projection) {
    std::vector<PathPoint> points;
    end = std::min(end, events.size());
    for (std::size_t i = first; i < end; ++i) {
        if (IsMouseEvent(events[i])) {
            PathPoint point = projection.Project(events[i].x, events[i].y);
            if (points.empty() || !(points.back() == point)) {
                points.push_back(point);
            }
        }
    }
    return points;
}
