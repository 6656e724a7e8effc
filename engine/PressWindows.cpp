/*
 * Reads, writes and carries along the window recorded for each button press. PayloadWriter and
 * PayloadReader lay out the chunk payload; DecodePressWindows checks every entry against the
 * record's events before it replaces anything. PressWindowsAfterEdit and PressWindowsThrough move
 * entries to the indices their presses have after an edit, and drop an entry whose press is gone.
 * MatchWindow finds the recorded window among those on screen; FollowPoint then places a recorded
 * position in that window, and FollowedPressOfEvents says which events follow which entry.
 */
#include "PressWindows.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "Utf16.h"

namespace {

// Event index, left, top, width, height; then three 16-bit text lengths at least.
constexpr std::size_t kEntryFixedSize = 5 * 4 + 3 * 2;
// Decoding rejects a width or height above this, as well as any that is zero or negative.
constexpr int kLargestWindowExtent = 0xFFFF;

struct AxisSpan {
    int start;
    int extent;
};

// Example: then start 100, extent 300; now start 200, extent 600. Recorded 350 gives offset 250,
// which is at least 300 - 100, so it keeps its distance of 50 to the far edge: 200 + 600 - 50 =
// 750. Recorded 250 gives offset 150, in the middle third: 200 + 150 * 600 / 300 = 500.
int FollowAxis(int recorded, AxisSpan then, AxisSpan now) {
    int offset = recorded - then.start;
    if (then.extent == now.extent) {
        return now.start + offset;
    }
    int followed;
    if (offset < then.extent / 3) {
        followed = now.start + offset;
    } else if (offset >= then.extent - then.extent / 3) {
        followed = now.start + now.extent - (then.extent - offset);
    } else {
        followed = now.start + static_cast<int>(std::int64_t{offset} * now.extent / then.extent);
    }
    bool wasInside = offset >= 0 && offset < then.extent;
    // Only points that lay inside the old span are clamped. The max with 1 keeps the clamp's range
    // non-empty when the new extent is zero or negative.
    return wasInside ? std::clamp(followed, now.start, now.start + std::max(now.extent, 1) - 1) : followed;
}

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Only ASCII letters are folded; any other unit must match exactly.
bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return x == y || (x < 0x80 && y < 0x80 && LowerAscii(static_cast<char16_t>(x)) ==
                                                             LowerAscii(static_cast<char16_t>(y)));
           });
}

class PayloadWriter {
public:
    void U32(std::uint32_t value) { Bytes(&value, sizeof value); }
    // The text is cut before its length is written, so the 16-bit length cannot wrap and the
    // reader's limit check accepts everything written.
    void Text(const std::wstring& text) {
        std::u16string units = ToUtf16Units(text);
        units.resize(std::min(units.size(), kWindowTextLimit));
        auto length = static_cast<std::uint16_t>(units.size());
        Bytes(&length, sizeof length);
        Bytes(units.data(), units.size() * 2);
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void Bytes(const void* data, std::size_t size) {
        auto first = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), first, first + size);
    }
    std::vector<std::uint8_t> bytes_;
};

// Every read checks the bytes left first; a failed read leaves the reader failed.
class PayloadReader {
public:
    PayloadReader(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}

    // Gives 0 once the reader has failed; callers check Failed after a group of reads.
    std::uint32_t U32() {
        std::uint32_t value = 0;
        Bytes(&value, sizeof value);
        return value;
    }
    std::wstring Text() {
        std::uint16_t length = 0;
        Bytes(&length, sizeof length);
        // The length is checked before the string is allocated, so a damaged length cannot ask for
        // more memory than the bytes that are left.
        if (length > kWindowTextLimit || std::size_t{length} * 2 > left_) {
            failed_ = true;
            return {};
        }
        std::u16string units(length, u'\0');
        Bytes(units.data(), units.size() * 2);
        return FromUtf16Units(units);
    }
    bool Failed() const { return failed_; }
    std::size_t Left() const { return left_; }

private:
    void Bytes(void* to, std::size_t size) {
        if (failed_ || size > left_) {
            failed_ = true;
            return;
        }
        std::memcpy(to, data_, size);
        data_ += size;
        left_ -= size;
    }
    const std::uint8_t* data_;
    std::size_t left_;
    bool failed_ = false;
};

// In 64 bits: a damaged file may hold any left and top.
bool Inside(const InputEvent& event, const WindowRect& rect) {
    std::int64_t offsetX = std::int64_t{event.x} - rect.left;
    std::int64_t offsetY = std::int64_t{event.y} - rect.top;
    return offsetX >= 0 && offsetX < rect.width && offsetY >= 0 && offsetY < rect.height;
}

bool ValidEntry(const PressWindow& press, const EventList& events, std::int64_t previousIndex) {
    const WindowRect& rect = press.rect;
    // Indices must rise strictly, so entries are sorted with at most one per press; a
    // previousIndex of -1 lets the first entry be at index 0.
    if (press.eventIndex <= previousIndex || press.eventIndex >= events.size() || rect.width <= 0 ||
        rect.height <= 0 || rect.width > kLargestWindowExtent || rect.height > kLargestWindowExtent) {
        return false;
    }
    const InputEvent& event = events[press.eventIndex];
    return IsButtonPress(event.type) && Inside(event, rect);
}

}  // namespace

const std::wstring& WindowNameOf(const WindowIdentity& window) {
    return window.title.empty() ? window.className : window.title;
}

ScreenPoint PressOffset(const InputEvent& press, const PressWindow& window) {
    return {press.x - window.rect.left, press.y - window.rect.top};
}

ScreenPoint FollowPoint(ScreenPoint recorded, const WindowRect& then, const WindowRect& now) {
    return {FollowAxis(recorded.x, {then.left, then.width}, {now.left, now.width}),
            FollowAxis(recorded.y, {then.top, then.height}, {now.top, now.height})};
}

// A class, program and title match wins at once, front to back. Otherwise exactly one window of
// the same class and program is needed: two with other titles give -1.
int MatchWindow(const WindowIdentity& wanted, const std::vector<WindowOnScreen>& windows) {
    int onlyOfKind = -1;
    int ofKind = 0;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const WindowIdentity& candidate = windows[i].window;
        if (candidate.className != wanted.className || !SameIgnoringCase(candidate.imageName, wanted.imageName)) {
            continue;
        }
        if (candidate.title == wanted.title) {
            return static_cast<int>(i);
        }
        onlyOfKind = static_cast<int>(i);
        ++ofKind;
    }
    return ofKind == 1 ? onlyOfKind : -1;
}

std::vector<std::uint8_t> EncodePressWindows(const PressWindows& presses) {
    PayloadWriter writer;
    writer.U32(static_cast<std::uint32_t>(presses.size()));
    for (const PressWindow& press : presses) {
        writer.U32(press.eventIndex);
        writer.U32(static_cast<std::uint32_t>(press.rect.left));
        writer.U32(static_cast<std::uint32_t>(press.rect.top));
        writer.U32(static_cast<std::uint32_t>(press.rect.width));
        writer.U32(static_cast<std::uint32_t>(press.rect.height));
        writer.Text(press.window.className);
        writer.Text(press.window.title);
        writer.Text(press.window.imageName);
    }
    return writer.Take();
}

bool DecodePressWindows(const std::uint8_t* payload, std::size_t size, const EventList& events,
                        PressWindows& presses) {
    PayloadReader reader(payload, size);
    std::uint32_t count = reader.U32();
    // Every entry takes at least kEntryFixedSize (26) bytes, so a count larger than the bytes left
    // allow is refused before `decoded` is sized from it.
    if (reader.Failed() || count > reader.Left() / kEntryFixedSize) {
        return false;
    }
    // Entries are decoded into a local list, and `presses` is assigned only after every check has
    // passed.
    PressWindows decoded(count);
    std::int64_t previousIndex = -1;
    for (PressWindow& press : decoded) {
        press.eventIndex = reader.U32();
        press.rect.left = static_cast<std::int32_t>(reader.U32());
        press.rect.top = static_cast<std::int32_t>(reader.U32());
        press.rect.width = static_cast<std::int32_t>(reader.U32());
        press.rect.height = static_cast<std::int32_t>(reader.U32());
        press.window.className = reader.Text();
        press.window.title = reader.Text();
        press.window.imageName = reader.Text();
        if (reader.Failed() || !ValidEntry(press, events, previousIndex)) {
            return false;
        }
        previousIndex = press.eventIndex;
    }
    // Bytes after the last entry make the whole payload invalid.
    if (reader.Left() != 0) {
        return false;
    }
    presses = std::move(decoded);
    return true;
}

namespace {

std::vector<std::uint32_t> PressIndices(const EventList& events) {
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (IsButtonPress(events[i].type)) {
            indices.push_back(static_cast<std::uint32_t>(i));
        }
    }
    return indices;
}

}  // namespace

// The k-th press before the edit is taken to be the k-th after it. Example: presses at 3 and 7
// before, at 2 and 5 after; the entry for 7 moves to 5. Entries whose index is not a press in
// `before` are dropped.
PressWindows PressWindowsAfterEdit(const PressWindows& presses, const EventList& before, const EventList& after) {
    std::vector<std::uint32_t> pressesBefore = PressIndices(before);
    std::vector<std::uint32_t> pressesAfter = PressIndices(after);
    if (pressesBefore.size() != pressesAfter.size()) {
        return {};
    }
    PressWindows moved;
    for (const PressWindow& press : presses) {
        // Binary search works because PressIndices collects indices in ascending order.
        auto at = std::lower_bound(pressesBefore.begin(), pressesBefore.end(), press.eventIndex);
        if (at != pressesBefore.end() && *at == press.eventIndex) {
            moved.push_back(press);
            moved.back().eventIndex = pressesAfter[static_cast<std::size_t>(at - pressesBefore.begin())];
        }
    }
    return moved;
}

PressWindows PressWindowsThrough(const EventEdit& edit, const PressWindows& presses) {
    PressWindows kept;
    for (const PressWindow& press : presses) {
        // NewIndexOf gives nothing for a removed press, and its entry is then left out.
        if (std::optional<std::size_t> index = edit.NewIndexOf(press.eventIndex)) {
            kept.push_back(press);
            kept.back().eventIndex = static_cast<std::uint32_t>(*index);
        }
    }
    return kept;
}

// Example: move, press, move, release, move, press. Events 0 to 3 get the first press's entry;
// events 4 and 5 get the second's. Events after the last release stay -1, and so does the span of
// a press that has no entry.
std::vector<int> FollowedPressOfEvents(const EventList& events, const PressWindows& presses) {
    std::vector<int> followed(events.size(), -1);
    std::size_t next = 0;  // the first entry of `presses` not yet reached
    std::size_t start = 0;
    for (std::size_t press = 0; press < events.size(); ++press) {
        if (!IsButtonPress(events[press].type)) {
            continue;
        }
        // Relies on entries being sorted by event index, as decoding requires, so each entry is
        // passed over only once.
        while (next < presses.size() && presses[next].eventIndex < press) {
            ++next;
        }
        int entry = next < presses.size() && presses[next].eventIndex == press ? static_cast<int>(next++) : -1;
        std::size_t end = press;  // the release of the press, or what comes before the next press
        // Stops before the next press when no release comes first, so every event is filled at
        // most once.
        while (end + 1 < events.size() && !IsButtonPress(events[end + 1].type)) {
            ++end;
            if (IsButtonRelease(events[end].type)) {
                break;
            }
        }
        std::fill(followed.begin() + static_cast<std::ptrdiff_t>(start),
                  followed.begin() + static_cast<std::ptrdiff_t>(end + 1), entry);
        start = end + 1;
        // The loop's increment then resumes right after this span.
        press = end;
    }
    return followed;
}
