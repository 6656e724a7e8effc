/*
 * Draws a record's mouse path as a standalone SVG picture: a caption, a frame for the screen the
 * path is assumed to have been on, the path as one polyline, a mark for each press and wheel turn,
 * start and end marks with labels, and a legend. PlotSvg finds the mouse bounds, picks a usual
 * screen size that holds them, and builds a Projection that scales the union of screen and bounds
 * so that its longer side is kMapSide pixels. Each drawing helper takes picture coordinates from
 * that projection and returns a text fragment; PlotSvg appends them in drawing order, so later
 * fragments paint over earlier ones. A record with no mouse events gets a fixed-size note instead.
 */
#include "PathPlot.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "RecordReport.h"

namespace {

// Picture pixels. Marks and text keep their size whatever the record's extent.
constexpr double kMapSide = 760;  // the longer side of the screen's frame and the path
constexpr double kMargin = 28;
// Room above the map for the caption, whose baseline sits at 21.
constexpr double kCaptionHeight = 30;
// Band below the map, in whose middle the legend's line is drawn.
constexpr double kLegendHeight = 34;
// Size of the note picture drawn when there is no path.
constexpr double kNoteWidth = 640;
constexpr double kNoteHeight = 150;
constexpr double kDotRadius = 3.5;
constexpr double kStartRadius = 8;
constexpr double kEndHalfSide = 5;  // inside the start's ring when the path ends where it began
constexpr char kFont[] = "font-family=\"Segoe UI, DejaVu Sans, Arial, sans-serif\"";
constexpr char kTimes[] = "\xC3\x97";  // the multiplication sign, in UTF-8

struct ScreenSize {
    int width;
    int height;
};

// By area, smallest first.
constexpr ScreenSize kUsualScreens[] = {{1024, 768},  {1280, 720},  {1366, 768},  {1280, 1024},
                                        {1440, 900},  {1600, 900},  {1680, 1050}, {1920, 1080},
                                        {1920, 1200}, {2560, 1440}, {3440, 1440}, {3840, 2160}};

// The primary screen starts at (0, 0); positions left of or above it are on other monitors.
ScreenSize ScreenHolding(const MouseBounds& bounds) {
    // The first, thus smallest, size whose width and height exceed the rightmost and lowest
    // positions: right 1300 and bottom 700 pass over 1024×768 and 1280×720 and take 1366×768.
    for (ScreenSize screen : kUsualScreens) {
        if (bounds.right < screen.width && bounds.bottom < screen.height) {
            return screen;
        }
    }
    // Past every usual size the screen just holds the bounds: right 4000 and bottom 2500 give
    // 4001×2501.
    return {std::max(bounds.right, 0) + 1, std::max(bounds.bottom, 0) + 1};
}

// Screen coordinates to picture pixels.
class Projection {
public:
    Projection(const MouseBounds& bounds, ScreenSize screen)
        : left_(std::min(bounds.left, 0)), top_(std::min(bounds.top, 0)) {
        int width = std::max(bounds.right + 1, screen.width) - left_;
        int height = std::max(bounds.bottom + 1, screen.height) - top_;
        // One scale for both axes keeps the path's shape: a 1920×1080 screen gives 760 / 1920 ≈
        // 0.396 and a map of 760 by 427.5.
        scale_ = kMapSide / std::max(width, height);
        mapWidth_ = width * scale_;
        mapHeight_ = height * scale_;
    }

    // Shifts by the origin, scales, then moves inside the margin; Y also leaves room for the
    // caption.
    double X(int x) const { return kMargin + (x - left_) * scale_; }
    double Y(int y) const { return kCaptionHeight + kMargin + (y - top_) * scale_; }
    double Length(int pixels) const { return pixels * scale_; }
    double PictureWidth() const { return mapWidth_ + 2 * kMargin; }
    // Caption, map, both margins and the legend band, top to bottom.
    double PictureHeight() const { return kCaptionHeight + mapHeight_ + 2 * kMargin + kLegendHeight; }

private:
    int left_, top_;
    double scale_, mapWidth_, mapHeight_;
};

// Escapes the characters that would break SVG text or a double-quoted attribute.
std::string XmlText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// 950 gives '950 ms', 12345 gives '12.3 s', and 125000 gives '2 min 05 s'.
std::string DurationText(std::uint64_t milliseconds) {
    if (milliseconds < 1000) {
        return Format("%llu ms", static_cast<unsigned long long>(milliseconds));
    }
    if (milliseconds < 60'000) {
        return Format("%.1f s", milliseconds / 1000.0);
    }
    return Format("%llu min %02llu s", static_cast<unsigned long long>(milliseconds / 60'000),
                  static_cast<unsigned long long>(milliseconds / 1000 % 60));
}

// What a mark on the path stands for, how it looks and what the legend calls it.
struct MarkKind {
    const char* cssClass;
    const char* name;
    const char* colour;
    bool triangleUp;  // wheel turns; the rest are dots
    // When set, the mark is a triangle pointing the way triangleUp says; otherwise it is a dot.
    bool triangle;
};

constexpr MarkKind kLeftPress = {"press left", "left press", "#D62728", false, false};
constexpr MarkKind kMiddlePress = {"press middle", "middle press", "#17A398", false, false};
constexpr MarkKind kRightPress = {"press right", "right press", "#9467BD", false, false};
constexpr MarkKind kWheelUp = {"wheel up", "wheel up", "#E08E0B", true, true};
constexpr MarkKind kWheelDown = {"wheel down", "wheel down", "#E08E0B", false, true};

// Null for moves and releases: the path shows them.
const MarkKind* MarkKindOf(const InputEvent& event) {
    switch (event.type) {
    case EV_LBUTTON_DOWN: return &kLeftPress;
    case EV_MBUTTON_DOWN: return &kMiddlePress;
    case EV_RBUTTON_DOWN: return &kRightPress;
    // A delta of zero counts as a downward turn.
    case EV_WHEEL: return event.wheelDelta > 0 ? &kWheelUp : &kWheelDown;
    default: return nullptr;
    }
}

// The element is left open so the caller can put a title inside, and the caller must close it with
// the tag matching kind.triangle.
std::string MarkShape(const MarkKind& kind, double x, double y) {
    if (!kind.triangle) {
        return Format("<circle class=\"%s\" cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\">", kind.cssClass, x, y,
                      kDotRadius, kind.colour);
    }
    // SVG y grows downward, so the upward tip lies 5 above the centre and the base 5 below, 9
    // pixels wide.
    double tip = kind.triangleUp ? -5 : 5;
    return Format("<polygon class=\"%s\" points=\"%.1f,%.1f %.1f,%.1f %.1f,%.1f\" fill=\"%s\">", kind.cssClass, x,
                  y + tip, x - 4.5, y - tip, x + 4.5, y - tip, kind.colour);
}

std::string Tooltip(const std::string& what, const InputEvent& event, std::size_t index) {
    return Format("<title>%s at (%d, %d), event %zu</title>", what.c_str(), event.x, event.y, index);
}

// Where the path starts: a ring; where it ends: a square. Both are labelled on the picture.
std::string StartMark(double x, double y) {
    // Left open like the marks, for a tooltip; the caller closes it with </circle>.
    return Format("<circle class=\"start\" cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"none\" stroke=\"#2CA02C\" "
                  "stroke-width=\"2.5\">",
                  x, y, kStartRadius);
}

std::string EndMark(double x, double y) {
    return Format("<rect class=\"end\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" "
                  "stroke=\"#333333\" stroke-width=\"2.5\">",
                  x - kEndHalfSide, y - kEndHalfSide, 2 * kEndHalfSide, 2 * kEndHalfSide);
}

std::string Label(const char* text, double x, double y) {
    // The label sits 10 right of and 9 above the mark's centre, clear of the start's ring.
    return Format("  <text x=\"%.1f\" y=\"%.1f\" %s font-size=\"12\" fill=\"#333333\">%s</text>\n", x + 10, y - 9,
                  kFont, text);
}

std::string Caption(const std::wstring& description, const EventList& events) {
    // Key events are counted so the caption can say they are left out of the picture.
    std::size_t keys = std::count_if(events.begin(), events.end(),
                                     [](const InputEvent& event) { return !IsMouseEvent(event); });
    // The description is converted to UTF-8 before escaping, since the picture declares UTF-8.
    std::string caption = description.empty() ? "Mouse path" : XmlText(ToUtf8(description));
    caption += Format(" \xC2\xB7 %zu events, ", events.size()) + DurationText(DurationOf(events));
    if (keys > 0) {
        caption += Format(" \xC2\xB7 %zu key events, not drawn", keys);
    }
    return Format("  <text class=\"caption\" x=\"%.1f\" y=\"21\" %s font-size=\"14\" fill=\"#222222\">", kMargin,
                  kFont) +
           caption + "</text>\n";
}

std::string SvgStart(double width, double height) {
    // Percent signs are doubled for Format, leaving a single one in the output.
    return Format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                  "viewBox=\"0 0 %.0f %.0f\">\n"
                  "  <rect class=\"background\" width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
                  width, height, width, height);
}

// Its size is written in its bottom-right corner, where a path seldom starts or ends.
std::string ScreenFrame(const Projection& projection, ScreenSize screen) {
    // Screen (0, 0) is the frame's top-left corner, which moves right or down when the path
    // reaches other monitors.
    double x = projection.X(0), y = projection.Y(0);
    return Format("  <rect class=\"screen\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#F3F5F8\" "
                  "stroke=\"#8A96A3\"/>\n"
                  "  <text x=\"%.1f\" y=\"%.1f\" %s font-size=\"11\" fill=\"#66707A\" text-anchor=\"end\">screen %d %s "
                  "%d (assumed)</text>\n",
                  x, y, projection.Length(screen.width), projection.Length(screen.height),
                  projection.X(screen.width) - 6, projection.Y(screen.height) - 6, kFont, screen.width, kTimes,
                  screen.height);
}

std::string PathLine(const Projection& projection, const EventList& events) {
    std::string line = "  <polyline class=\"path\" fill=\"none\" stroke=\"#5B7DB1\" stroke-width=\"1.5\" "
                       "stroke-linejoin=\"round\" points=\"";
    const char* separator = "";
    for (const InputEvent& event : events) {
        if (IsMouseEvent(event)) {
            // Each mouse event, presses and wheel turns included, adds a vertex in record order;
            // key events are skipped.
            line += Format("%s%.1f,%.1f", separator, projection.X(event.x), projection.Y(event.y));
            separator = " ";
        }
    }
    return line + "\"/>\n";
}

// x is shared across entries, so each one starts where the previous one left off.
std::string LegendEntry(const std::string& sample, const char* text, double& x, double y) {
    std::string entry =
        sample + Format("  <text x=\"%.1f\" y=\"%.1f\" %s font-size=\"12\" fill=\"#333333\">%s</text>\n", x + 14,
                        y + 4, kFont, text);
    // Moves past the sample, an estimated 6.5 pixels per character of text, and a gap: 'start'
    // advances x by 14 + 32.5 + 22 = 68.5.
    x += 14 + 6.5 * std::string(text).size() + 22;
    return entry;
}

// The path, its ends, and each kind of mark the record holds.
std::string Legend(const std::set<const MarkKind*>& kinds, double y) {
    std::string legend = "  <g class=\"legend\">\n";
    double x = kMargin;
    legend += LegendEntry(Format("  <line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#5B7DB1\" "
                                 "stroke-width=\"1.5\"/>\n",
                                 x - 4, y, x + 8, y),
                          "mouse path", x, y);
    legend += LegendEntry("  " + StartMark(x + 2, y) + "</circle>\n", "start", x, y);
    legend += LegendEntry("  " + EndMark(x + 2, y) + "</rect>\n", "end", x, y);
    // A fixed order, so the legend does not depend on how the set orders its pointers; only kinds
    // that occur in the record appear.
    for (const MarkKind* kind : {&kLeftPress, &kMiddlePress, &kRightPress, &kWheelUp, &kWheelDown}) {
        if (kinds.count(kind)) {
            std::string shape = MarkShape(*kind, x + 2, y);
            legend += LegendEntry("  " + shape + (kind->triangle ? "</polygon>\n" : "</circle>\n"), kind->name, x, y);
        }
    }
    return legend + "  </g>\n";
}

std::string EmptyNote(const std::wstring& description, const EventList& events) {
    return SvgStart(kNoteWidth, kNoteHeight) + Caption(description, events) +
           Format("  <text class=\"note\" x=\"%.1f\" y=\"%.1f\" %s font-size=\"14\" fill=\"#555555\" "
                  "text-anchor=\"middle\">No mouse events in this record: there is no path to draw.</text>\n",
                  kNoteWidth / 2, kNoteHeight / 2 + 10, kFont) +
           "</svg>\n";
}

}  // namespace

std::string PlotSvg(const std::wstring& description, const EventList& events) {
    MouseBounds bounds = MouseBoundsOf(events);
    // With no mouse bounds a note replaces the picture.
    if (!bounds.any) {
        return EmptyNote(description, events);
    }
    ScreenSize screen = ScreenHolding(bounds);
    Projection projection(bounds, screen);
    // The frame and path come first, so the marks drawn after them lie on top.
    std::string svg = SvgStart(projection.PictureWidth(), projection.PictureHeight()) + Caption(description, events) +
                      ScreenFrame(projection, screen) + PathLine(projection, events);

    std::set<const MarkKind*> kinds;
    const InputEvent* first = nullptr;
    const InputEvent* last = nullptr;
    std::size_t firstIndex = 0, lastIndex = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& event = events[i];
        if (!IsMouseEvent(event)) {
            continue;
        }
        // The first and last mouse events of any type give the start and end; their index is the
        // event's number in the whole record, keys included.
        if (first == nullptr) {
            first = &event;
            firstIndex = i;
        }
        last = &event;
        lastIndex = i;
        if (const MarkKind* kind = MarkKindOf(event)) {
            kinds.insert(kind);
            // Each press or wheel mark carries a tooltip with its screen position and event
            // number.
            svg += "  " + MarkShape(*kind, projection.X(event.x), projection.Y(event.y)) +
                   Tooltip(kind->name, event, i) + (kind->triangle ? "</polygon>\n" : "</circle>\n");
        }
    }
    double startX = projection.X(first->x), startY = projection.Y(first->y);
    double endX = projection.X(last->x), endY = projection.Y(last->y);
    svg += "  " + StartMark(startX, startY) + Tooltip("start", *first, firstIndex) + "</circle>\n";
    svg += "  " + EndMark(endX, endY) + Tooltip("end", *last, lastIndex) + "</rect>\n";
    // Where the labels would overlap, the end's goes below its mark.
    bool close = std::abs(endX - startX) < 40 && std::abs(endY - startY) < 14;
    // A start at (100, 100) and an end at (120, 105) differ by less than 40 and 14, so the end's
    // label moves 24 further down.
    svg += Label("start", startX, startY) + Label("end", endX, endY + (close ? 24 : 0));
    // The legend's line runs through the middle of the band below the map.
    svg += Legend(kinds, projection.PictureHeight() - kLegendHeight / 2);
    return svg + "</svg>\n";
}
