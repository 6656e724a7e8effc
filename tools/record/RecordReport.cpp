#include "RecordReport.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>

namespace {

bool IsKeyEvent(const InputEvent& event) { return event.type == EV_KEY_DOWN || event.type == EV_KEY_UP; }

// The virtual-key code is stored across the x and y fields.
unsigned VirtualKeyOf(const InputEvent& event) {
    return static_cast<std::uint16_t>(event.x) | (static_cast<unsigned>(static_cast<std::uint16_t>(event.y)) << 16);
}

template <typename... Args>
std::string Format(const char* pattern, Args... args) {
    char line[256];
    std::snprintf(line, sizeof line, pattern, args...);
    return line;
}

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string JsonString(const std::wstring& text) {
    std::string utf8 = ToUtf8(text);
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += Format("\\u%04x", static_cast<unsigned>(c));
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string WheelMark(const InputEvent& event, int size) {
    int tip = event.wheelDelta > 0 ? -size : size;  // away from the user points up the screen
    return Format("  <polygon class=\"wheel\" fill=\"#E08E0B\" points=\"%d,%d %d,%d %d,%d\"/>\n", event.x,
                  event.y + tip, event.x - size, event.y - tip, event.x + size, event.y - tip);
}

std::string ClickMark(const InputEvent& event, int radius) {
    const char* button = event.type == EV_LBUTTON_DOWN ? "left" : event.type == EV_RBUTTON_DOWN ? "right" : "middle";
    const char* colour = event.type == EV_LBUTTON_DOWN ? "#D62728" : event.type == EV_RBUTTON_DOWN ? "#1F77B4" : "#2CA02C";
    return Format("  <circle class=\"click %s\" fill=\"%s\" cx=\"%d\" cy=\"%d\" r=\"%d\"/>\n", button, colour,
                  event.x, event.y, radius);
}

}  // namespace

MouseBounds MouseBoundsOf(const EventList& events) {
    MouseBounds bounds;
    for (const InputEvent& event : events) {
        if (!IsMouseEvent(event)) {
            continue;
        }
        if (!bounds.any) {
            bounds = {true, event.x, event.y, event.x, event.y};
        }
        bounds.left = std::min<int>(bounds.left, event.x);
        bounds.top = std::min<int>(bounds.top, event.y);
        bounds.right = std::max<int>(bounds.right, event.x);
        bounds.bottom = std::max<int>(bounds.bottom, event.y);
    }
    return bounds;
}

std::uint64_t DurationOf(const EventList& events) {
    std::uint64_t total = 0;
    for (const InputEvent& event : events) {
        total += event.delay;
    }
    return total;
}

std::string EventTypeName(std::uint16_t type) {
    static const char* const names[] = {"move",     "left-down", "left-up", "middle-down", "middle-up",
                                        "right-down", "right-up", "wheel",   "key-down",    "key-up"};
    return type <= kLastEventType ? names[type] : Format("type-%u", static_cast<unsigned>(type));
}

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto unit = static_cast<std::uint32_t>(text[i]);
        // On Windows wchar_t is a UTF-16 code unit: join surrogate pairs.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size()) {
            auto low = static_cast<std::uint32_t>(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(out, unit);
    }
    return out;
}

std::string InfoText(const std::string& kind, std::uint32_t version, const std::wstring& description,
                     const EventList& events) {
    std::string text = "kind: " + kind + "\n";
    text += Format("version: %u\n", version);
    text += "description: " + ToUtf8(description) + "\n";
    text += Format("events: %zu\n", events.size());
    text += Format("duration: %llu ms\n", static_cast<unsigned long long>(DurationOf(events)));
    MouseBounds bounds = MouseBoundsOf(events);
    text += bounds.any ? Format("bounds: x %d to %d, y %d to %d\n", bounds.left, bounds.right, bounds.top, bounds.bottom)
                       : std::string("bounds: none\n");
    std::map<std::uint16_t, std::size_t> counts;
    for (const InputEvent& event : events) {
        ++counts[event.type];
    }
    for (const auto& [type, count] : counts) {
        text += EventTypeName(type) + Format(": %zu\n", count);
    }
    return text;
}

std::string DumpText(const EventList& events) {
    std::string text;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& event = events[i];
        text += Format("%zu ", i) + EventTypeName(event.type);
        if (IsKeyEvent(event)) {
            text += Format(" vk=0x%X", VirtualKeyOf(event));
        } else {
            text += Format(" x=%d y=%d", event.x, event.y);
        }
        if (event.type == EV_WHEEL) {
            text += Format(" delta=%d", event.wheelDelta);
        }
        text += Format(" delay=%u\n", event.delay);
    }
    return text;
}

std::string DumpJson(const std::wstring& description, const EventList& events) {
    std::string json = "{\"description\": " + JsonString(description) + ",\n \"events\": [";
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& event = events[i];
        json += i == 0 ? "\n  " : ",\n  ";
        json += "{\"type\": \"" + EventTypeName(event.type) + "\"";
        json += Format(", \"code\": %u, \"x\": %d, \"y\": %d, \"wheelDelta\": %d, \"delay\": %u}", event.type,
                       event.x, event.y, event.wheelDelta, event.delay);
    }
    return json + "]}\n";
}

std::string PlotSvg(const EventList& events) {
    MouseBounds bounds = MouseBoundsOf(events);
    int width = bounds.right - bounds.left;
    int height = bounds.bottom - bounds.top;
    int margin = std::max(width, height) / 20 + 5;  // marks at the edge stay whole
    int viewWidth = width + 2 * margin;
    int viewHeight = height + 2 * margin;
    // The longer side is drawn 800 pixels long whatever the record's extent.
    double scale = 800.0 / std::max(viewWidth, viewHeight);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += Format("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%d %d %d %d\" width=\"%d\" height=\"%d\">\n",
                  bounds.left - margin, bounds.top - margin, viewWidth, viewHeight,
                  static_cast<int>(viewWidth * scale + 0.5), static_cast<int>(viewHeight * scale + 0.5));
    if (bounds.any) {
        svg += Format("  <polyline class=\"path\" fill=\"none\" stroke=\"#245DDB\" stroke-width=\"%d\" points=\"",
                      std::max(1, margin / 5));
        bool first = true;
        for (const InputEvent& event : events) {
            if (IsMouseEvent(event)) {
                svg += Format(first ? "%d,%d" : " %d,%d", event.x, event.y);
                first = false;
            }
        }
        svg += "\"/>\n";
    }
    for (const InputEvent& event : events) {
        if (event.type == EV_LBUTTON_DOWN || event.type == EV_MBUTTON_DOWN || event.type == EV_RBUTTON_DOWN) {
            svg += ClickMark(event, margin / 2);
        } else if (event.type == EV_WHEEL) {
            svg += WheelMark(event, margin / 2);
        }
    }
    return svg + "</svg>\n";
}

EventList WithoutKeyEvents(const EventList& events) {
    EventList mouse;
    for (const InputEvent& event : events) {
        if (IsMouseEvent(event)) {
            mouse.push_back(event);
        } else if (!mouse.empty()) {
            // A wait before the first mouse event has nothing to follow; a pass starts with that event.
            std::uint64_t delay = std::uint64_t{mouse.back().delay} + event.delay;
            mouse.back().delay = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(delay, std::numeric_limits<std::uint32_t>::max()));
        }
    }
    return mouse;
}
