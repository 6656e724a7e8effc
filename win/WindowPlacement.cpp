/*
 * Works out window positions from plain rectangles, with no window calls. KeptInside clamps a
 * corner into a work area. BestWorkArea picks the work area a rectangle overlaps most, using
 * OverlapArea. MainWindowPosition combines them, then steps the corner away from sibling corners.
 */
#include "WindowPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The window moved right and down, then left and up, to lie inside the area; its top-left
// corner stays inside when the window is larger.
WindowCorner KeptInside(WindowCorner corner, int width, int height, const ScreenRect& area) {
    // For example, area 0..1000 and width 400: x 800 gives min(800, 600) = 600. With width 1200,
    // min(800, -200) = -200, then max(-200, 0) = 0, so the left edge wins.
    corner.x = std::max(std::min(corner.x, area.right - width), area.left);
    corner.y = std::max(std::min(corner.y, area.bottom - height), area.top);
    return corner;
}

long long OverlapArea(const ScreenRect& a, const ScreenRect& b) {
    long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
    long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // An empty or negative extent in either direction counts as no overlap at all.
    return width > 0 && height > 0 ? width * height : 0;
}

// The work area the window overlaps most, or none.
const ScreenRect* BestWorkArea(const ScreenRect& window, std::span<const ScreenRect> workAreas) {
    const ScreenRect* best = nullptr;
    long long bestOverlap = 0;
    for (const ScreenRect& area : workAreas) {
        long long overlap = OverlapArea(window, area);
        // The strict comparison keeps the earlier area on a tie and returns null when no area
        // overlaps.
        if (overlap > bestOverlap) {
            best = &area;
            bestOverlap = overlap;
        }
    }
    return best;
}

}  // namespace

WindowCorner CentredPosition(const ScreenRect& area, int width, int height, const ScreenRect& workArea) {
    // For area 0..1000 and width 400, x = 0 + 600 / 2 = 300. A wider window gets a negative
    // offset, which KeptInside then clamps.
    WindowCorner centred = {area.left + (area.Width() - width) / 2, area.top + (area.Height() - height) / 2};
    return KeptInside(centred, width, height, workArea);
}

WindowCorner MainWindowPosition(std::optional<WindowCorner> stored, int width, int height,
                               std::span<const ScreenRect> workAreas, const ScreenRect& primaryWorkArea,
                               std::span<const WindowCorner> siblingCorners, int step) {
    ScreenRect workArea = primaryWorkArea;
    // This is the answer when nothing is stored or the stored rectangle lies on no current screen.
    WindowCorner corner = CentredPosition(primaryWorkArea, width, height, primaryWorkArea);
    if (stored) {
        ScreenRect window = {stored->x, stored->y, stored->x + width, stored->y + height};
        if (const ScreenRect* shown = BestWorkArea(window, workAreas)) {
            workArea = *shown;
            corner = KeptInside(*stored, width, height, workArea);
        }
    }
    auto taken = [siblingCorners, step](WindowCorner point) {
        return std::any_of(siblingCorners.begin(), siblingCorners.end(), [point, step](WindowCorner sibling) {
            // With step 30, corner (100, 100) and sibling (120, 90) differ by 20 and 10, so the
            // corner counts as taken.
            return std::abs(point.x - sibling.x) < step && std::abs(point.y - sibling.y) < step;
        });
    };
    while (taken(corner)) {
        WindowCorner next = KeptInside({corner.x + step, corner.y + step}, width, height, workArea);
        // Once clamping stops the corner at the work area's bottom-right, it no longer moves, and
        // the loop ends instead of spinning.
        if (next == corner) {
            break;
        }
        corner = next;
    }
    return corner;
}
