/*
 * Turns a decoded record into the tool's reports: plain text, a JSON dump and a per-window press
 * count, all as UTF-8. Small helpers give the mouse bounding box, the total delay and each type's
 * name, and the report builders combine them. Every wide string passes through ToUtf8, and JSON
 * strings are escaped after that conversion. The JSON dump walks the press list alongside the
 * events to attach each press's window. No state is kept between calls: each function reads its
 * arguments and returns a new string.
 */
#include "RecordReport.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>

namespace {

// The virtual-key code is stored across the x and y fields.
unsigned VirtualKeyOf(const InputEvent& event) {
    // The low 16 bits come from x and the high 16 from y, each cast to 16 bits first so a negative
    // field cannot sign-extend into the other half.
    return static_cast<std::uint16_t>(event.x) | (static_cast<unsigned>(static_cast<std::uint16_t>(event.y)) << 16);
}

// Standard UTF-8: one byte below 0x80, two below 0x800, three below 0x10000, else four. For
// example, U+00E9 becomes 0xC3 0xA9.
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

// Escapes after converting, so bytes of multi-byte characters (all 0x80 or above) pass through
// unchanged and only quotes, backslashes and control bytes are rewritten.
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

}  // namespace

// Only mouse events count. Key events are skipped because their x and y hold a key code.
MouseBounds MouseBoundsOf(const EventList& events) {
    MouseBounds bounds;
    for (const InputEvent& event : events) {
        if (!IsMouseEvent(event)) {
            continue;
        }
        // The first mouse event seeds all four edges, so the min and max below never compare
        // against the zero defaults. Points (5,9) then (2,12) give left 2, top 9, right 5, bottom
        // 12.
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

// Summed in 64 bits so that many long delays cannot wrap the total.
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
    // The array is indexed by the type code, so its order must follow the codes up to
    // kLastEventType. Any larger code prints as, for example, "type-12" instead of reading past
    // the array.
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
    // A std::map lists the counts in ascending type code and names only the types that occur.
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
        // The index printed here is the one --delete refers to.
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

namespace {

// Starts with a comma because it is spliced into an event object that is still open. The offset
// comes from PressOffset.
std::string WindowJson(const InputEvent& event, const PressWindow& press) {
    ScreenPoint offset = PressOffset(event, press);
    return ", \"window\": {\"class\": " + JsonString(press.window.className) +
           ", \"title\": " + JsonString(press.window.title) + ", \"program\": " + JsonString(press.window.imageName) +
           Format(", \"left\": %d, \"top\": %d, \"width\": %d, \"height\": %d, \"offsetX\": %d, \"offsetY\": %d}",
                  press.rect.left, press.rect.top, press.rect.width, press.rect.height, offset.x, offset.y);
}

}  // namespace

std::string DumpJson(const std::wstring& description, const EventList& events, const PressWindows& presses) {
    std::string json = "{\"description\": " + JsonString(description) + ",\n \"events\": [";
    // One cursor walks the presses as the events go by, so presses must come in rising eventIndex
    // order. Each press is attached to at most one event.
    std::size_t nextPress = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& event = events[i];
        json += i == 0 ? "\n  " : ",\n  ";
        json += "{\"type\": \"" + EventTypeName(event.type) + "\"";
        json += Format(", \"code\": %u, \"x\": %d, \"y\": %d, \"wheelDelta\": %d, \"delay\": %u", event.type,
                       event.x, event.y, event.wheelDelta, event.delay);
        if (nextPress < presses.size() && presses[nextPress].eventIndex == i) {
            json += WindowJson(event, presses[nextPress++]);
        }
        json += "}";
    }
    return json + "]}\n";
}

std::string WindowsText(const PressWindows& presses) {
    if (presses.empty()) {
        return "windows: none\n";
    }
    // A vector kept in the order windows are first seen, searched with ==, so the listing follows
    // the order of first presses.
    std::vector<std::pair<WindowIdentity, std::size_t>> windows;
    for (const PressWindow& press : presses) {
        auto known = std::find_if(windows.begin(), windows.end(),
                                  [&](const auto& window) { return window.first == press.window; });
        if (known == windows.end()) {
            windows.push_back({press.window, 1});
        } else {
            ++known->second;
        }
    }
    std::string text = Format("windows: %zu\n", windows.size());
    for (const auto& [window, count] : windows) {
        text += "  '" + ToUtf8(window.title) + "' (" + ToUtf8(window.className) + ", " + ToUtf8(window.imageName) +
                Format("): %zu press%s\n", count, count == 1 ? "" : "es");
    }
    return text;
}
