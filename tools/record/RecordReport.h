#pragma once
// What tevalo-record prints about a record and how it turns one kind into the other. Values in,
// UTF-8 text or events out: the file itself is read and written by the engine's record-file code.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/InputEvent.h"
#include "engine/PressWindows.h"

// printf into a string.
template <typename... Args>
std::string Format(const char* pattern, Args... args) {
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, pattern, args...)), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, args...);
    return text;
}

struct MouseBounds {
    bool any = false;  // false when the record holds no mouse event
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Over mouse events only: a key event's x and y hold its virtual-key code, not a position.
MouseBounds MouseBoundsOf(const EventList& events);

// The sum of all delays in milliseconds: the length of one pass at normal speed.
std::uint64_t DurationOf(const EventList& events);

// "move", "left-down", ..., "key-up"; "type-N" for a code the programs never write.
std::string EventTypeName(std::uint16_t type);

std::string ToUtf8(std::wstring_view text);

// kind: a line such as "Tevalo record (TEVA)".
std::string InfoText(const std::string& kind, std::uint32_t version, const std::wstring& description,
                     const EventList& events);
std::string DumpText(const EventList& events);
// Each press that has a window carries it as "window": class, title, program, the window's place
// and size when recorded, and the press's offset from its top-left corner.
std::string DumpJson(const std::wstring& description, const EventList& events, const PressWindows& presses = {});
// "windows: N", then each window the record presses in, with how many presses, in the order of
// its first press; "windows: none" for a record without press windows.
std::string WindowsText(const PressWindows& presses);
