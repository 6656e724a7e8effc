/*
 * Builds each edit from the events as they are, without changing them. Selections are clipped to
 * the list; removals go into the EventEdit as ascending runs, and delay changes are indexed in the
 * list as it will be after those removals. SimplifyPath picks the moves to drop and hands them to
 * DropEventsKeepingTime; the stop-hotkey search walks back from the record's end and hands its
 * stretch to DeleteEvents.
 */
#include "EditOperations.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace {

constexpr std::uint32_t kLongestDelay = std::numeric_limits<std::uint32_t>::max();

// Sums are taken in 64 bits and clamped here instead of wrapping.
std::uint32_t CappedDelay(std::uint64_t milliseconds) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(milliseconds, kLongestDelay));
}

// The selection as it applies to a list of that many events.
std::vector<EventRange> RangesWithin(const EventSelection& selection, std::size_t count) {
    std::vector<EventRange> ranges;
    for (const EventRange& range : selection.Ranges()) {
        // A range starting at or past the end is dropped and one running past it is cut short; the
        // ranges stay sorted and never touch, as EventSelection::Add keeps them.
        if (range.first < count) {
            ranges.push_back({range.first, std::min(range.end, count)});
        }
    }
    return ranges;
}

std::size_t CountOf(const std::vector<EventRange>& ranges) {
    std::size_t count = 0;
    for (const EventRange& range : ranges) {
        count += range.end - range.first;
    }
    return count;
}

std::uint64_t DelaySum(const EventList& events, EventRange range) {
    std::uint64_t sum = 0;
    for (std::size_t i = range.first; i < range.end; ++i) {
        sum += events[i].delay;
    }
    return sum;
}

// Counted first, so that the edit holds no spare room for delays that stay.
template <typename NewDelay>
EventEdit ChangeDelays(const EventList& events, const EventSelection& selection, NewDelay newDelay) {
    std::vector<EventRange> ranges = RangesWithin(selection, events.size());
    std::size_t changes = 0;
    for (const EventRange& range : ranges) {
        for (std::size_t i = range.first; i < range.end; ++i) {
            // newDelay runs twice per event, here and below, so it has to give the same result
            // both times.
            changes += newDelay(events[i].delay) != events[i].delay;
        }
    }
    EventEdit edit;
    edit.Reserve(0, 0, changes);
    for (const EventRange& range : ranges) {
        for (std::size_t i = range.first; i < range.end; ++i) {
            edit.ChangeDelay(i, events[i].delay, newDelay(events[i].delay));
        }
    }
    return edit;
}

double SquaredDistance(const InputEvent& a, const InputEvent& b) {
    double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// From the point to the segment between the two ends, not to the line through them: a move that
// went back past an end is not on the way.
double SquaredDistanceToSegment(const InputEvent& point, const InputEvent& start, const InputEvent& end) {
    double sx = end.x - start.x, sy = end.y - start.y;
    double px = point.x - start.x, py = point.y - start.y;
    double along = px * sx + py * sy;
    double length = sx * sx + sy * sy;
    // along is the projection scaled by the segment's length: at or before the start the start is
    // nearest, which also covers a zero-length segment (along and length both 0) without a
    // division.
    if (along <= 0) {
        return SquaredDistance(point, start);
    }
    if (along >= length) {
        return SquaredDistance(point, end);
    }
    // The squared perpendicular distance: start (0,0), end (10,0) and point (5,3) give along 50,
    // length 100, cross -30 and 900 / 100 = 9, a distance of 3.
    double cross = px * sy - py * sx;
    return cross * cross / length;
}

// Between two kept events: if every event in between is within the tolerance of the segment
// joining them, all go; otherwise the farthest stays and both halves are looked at the same way.
// The left half is taken first, so the dropped stretches come in ascending order.
void DropCloseToLine(const EventList& events, std::size_t left, std::size_t right, double squaredTolerance,
                     std::vector<std::pair<std::size_t, std::size_t>>& pending, EventSelection& dropped) {
    // pending is the stack in place of recursion and is empty again when the loop ends, so callers
    // reuse one vector.
    pending.push_back({left, right});
    while (!pending.empty()) {
        auto [start, end] = pending.back();
        pending.pop_back();
        if (end - start < 2) {
            continue;
        }
        double farthest = -1;
        std::size_t farthestAt = start;
        for (std::size_t i = start + 1; i < end; ++i) {
            double distance = SquaredDistanceToSegment(events[i], events[start], events[end]);
            if (distance > farthest) {
                farthest = distance;
                farthestAt = i;
            }
        }
        if (farthest <= squaredTolerance) {
            dropped.Add({start + 1, end});
        } else {
            // The right half is pushed first so the left is popped first; farthestAt ends both
            // halves and so stays.
            pending.push_back({farthestAt, end});
            pending.push_back({start, farthestAt});
        }
    }
}

}  // namespace

EventEdit DeleteEvents(const EventList& events, const EventSelection& selection) {
    std::vector<EventRange> ranges = RangesWithin(selection, events.size());
    EventEdit edit;
    edit.Reserve(CountOf(ranges), ranges.size(), ranges.size());
    std::size_t removedBefore = 0;
    for (const EventRange& range : ranges) {
        if (range.first > 0) {
            const InputEvent& before = events[range.first - 1];
            // Indices are in the list after earlier stretches go: deleting [2,4) and [6,8) from
            // ten events sets index 1 to the delay of 3, then index 6 - 1 - 2 = 3 (old 5) to the
            // delay of 7.
            edit.ChangeDelay(range.first - 1 - removedBefore, before.delay, events[range.end - 1].delay);
        }
        edit.Remove(events, range);
        removedBefore += range.end - range.first;
    }
    return edit;
}

EventEdit DropEventsKeepingTime(const EventList& events, const EventSelection& selection) {
    std::vector<EventRange> ranges = RangesWithin(selection, events.size());
    bool removesTheEnd = !ranges.empty() && ranges.back().end == events.size();
    bool removesTheStart = !ranges.empty() && ranges.front().first == 0;
    std::size_t removedCount = CountOf(ranges);
    EventEdit edit;
    if (removedCount == events.size()) {
        edit.Reserve(removedCount, ranges.size(), 0);
        for (const EventRange& range : ranges) {
            edit.Remove(events, range);
        }
        return edit;
    }
    // Here the last range cannot start at 0, as a range from 0 to the end would have removed every
    // event.
    std::size_t lastKept = removesTheEnd ? ranges.back().first - 1 : events.size() - 1;
    std::uint64_t leading = removesTheStart ? DelaySum(events, ranges.front()) : 0;
    edit.Reserve(removedCount, ranges.size(), ranges.size() + 1);
    std::size_t removedBefore = 0;
    for (const EventRange& range : ranges) {
        if (range.first > 0) {
            std::size_t receiver = range.first - 1;
            // The receiver is always kept, as ranges never touch. With delays 5, 10, 20, 30 and
            // [0,1) and [3,4) removed, leading is 5 and index 2 is the last kept: it gets 20 + 30
            // + 5 = 55 at new index 1, and 10 + 55 keeps the total of 65.
            std::uint64_t delay = std::uint64_t{events[receiver].delay} + DelaySum(events, range) +
                                  (receiver == lastKept ? leading : 0);
            edit.ChangeDelay(receiver - removedBefore, events[receiver].delay, CappedDelay(delay));
        }
        edit.Remove(events, range);
        removedBefore += range.end - range.first;
    }
    // Otherwise no stretch follows the last kept event, so leading is added to it alone.
    if (!removesTheEnd) {
        edit.ChangeDelay(lastKept - removedBefore, events[lastKept].delay,
                         CappedDelay(events[lastKept].delay + leading));
    }
    return edit;
}

EventEdit SetDelays(const EventList& events, const EventSelection& selection, std::uint32_t delay) {
    return ChangeDelays(events, selection, [delay](std::uint32_t) { return delay; });
}

EventEdit ScaleDelays(const EventList& events, const EventSelection& selection, double factor) {
    return ChangeDelays(events, selection, [factor](std::uint32_t delay) {
        double scaled = std::round(delay * factor);
        // Negative results, 0 and NaN (from a NaN factor) all fail this test and give 0.
        if (!(scaled > 0)) {
            return std::uint32_t{0};
        }
        return scaled >= kLongestDelay ? kLongestDelay : static_cast<std::uint32_t>(scaled);
    });
}

EventEdit InsertWait(const EventList& events, std::size_t index, std::uint32_t wait) {
    // An index past the end is dropped by RangesWithin, giving an edit that changes no delay.
    EventSelection one;
    one.Add({index, index + 1});
    return ChangeDelays(events, one,
                        [wait](std::uint32_t delay) { return CappedDelay(std::uint64_t{delay} + wait); });
}

EventEdit LimitDelays(const EventList& events, const EventSelection& selection, std::uint32_t limit) {
    return ChangeDelays(events, selection, [limit](std::uint32_t delay) { return std::min(delay, limit); });
}

EventEdit SimplifyPath(const EventList& events, const EventSelection& selection, double tolerance) {
    // A tolerance of 0 or less, or NaN, drops only moves lying exactly on the segment.
    double squaredTolerance = tolerance > 0 ? tolerance * tolerance : 0;
    EventSelection dropped;
    std::vector<std::pair<std::size_t, std::size_t>> pending;
    for (const EventRange& range : RangesWithin(selection, events.size())) {
        for (std::size_t i = range.first; i < range.end;) {
            if (events[i].type != EV_MOUSE_MOVE) {
                ++i;
                continue;
            }
            std::size_t first = i;
            while (i < range.end && events[i].type == EV_MOUSE_MOVE) {
                ++i;
            }
            // The line starts at the mouse event before the moves, or else at their first; it ends
            // at a move after them that stays, or else at their last.
            std::size_t left = first > 0 && IsMouseEvent(events[first - 1]) ? first - 1 : first;
            // With a click at 0, moves 1 to 4 and a key at 5, all selected, the line runs from 0
            // to 4 and only moves 1 to 3 can go.
            std::size_t right = i < events.size() && events[i].type == EV_MOUSE_MOVE ? i : i - 1;
            DropCloseToLine(events, left, right, squaredTolerance, pending, dropped);
        }
    }
    return DropEventsKeepingTime(events, dropped);
}

EventSelection NonMouseEvents(const EventList& events) {
    EventSelection selection;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!IsMouseEvent(events[i])) {
            selection.Add({i, i + 1});
        }
    }
    return selection;
}

namespace {

constexpr std::uint16_t kShiftKeys[] = {0x10, 0xA0, 0xA1};    // VK_SHIFT, VK_LSHIFT, VK_RSHIFT
constexpr std::uint16_t kControlKeys[] = {0x11, 0xA2, 0xA3};  // VK_CONTROL, VK_LCONTROL, VK_RCONTROL
constexpr std::uint16_t kAltKeys[] = {0x12, 0xA4, 0xA5};      // VK_MENU, VK_LMENU, VK_RMENU

// Key events hold their virtual-key code in x.
std::uint16_t KeyOf(const InputEvent& event) { return static_cast<std::uint16_t>(event.x); }

bool IsHotkeyKey(std::uint16_t key, const StopHotkeyKeys& hotkey) {
    auto among = [key](const std::uint16_t(&keys)[3]) {
        return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
    };
    return key == hotkey.key || (hotkey.shift && among(kShiftKeys)) || (hotkey.control && among(kControlKeys)) ||
           (hotkey.alt && among(kAltKeys));
}

// Whether [first, events.size()) presses the main key and releases only keys it pressed.
bool IsStopStretch(const EventList& events, std::size_t first, std::uint16_t mainKey) {
    bool mainPressed = false;
    for (std::size_t i = first; i < events.size(); ++i) {
        const InputEvent& event = events[i];
        // Any event other than a key press is treated as a release and must follow a press of the
        // same key inside the stretch.
        if (event.type == EV_KEY_DOWN) {
            mainPressed = mainPressed || KeyOf(event) == mainKey;
            continue;
        }
        bool pressedInStretch = std::any_of(events.begin() + first, events.begin() + i, [&](const InputEvent& e) {
            return e.type == EV_KEY_DOWN && KeyOf(e) == KeyOf(event);
        });
        if (!pressedInStretch) {
            return false;
        }
    }
    return mainPressed;
}

}  // namespace

EventSelection StopHotkeyPresses(const EventList& events, const StopHotkeyKeys& hotkey) {
    std::size_t runStart = events.size();
    // Walks back over the trailing key events of the hotkey's keys; every start tried below lies
    // in this run.
    while (runStart > 0 && IsKeyEvent(events[runStart - 1]) && IsHotkeyKey(KeyOf(events[runStart - 1]), hotkey)) {
        --runStart;
    }
    EventSelection selection;
    // The earliest start that qualifies wins, so the longest stretch is taken. Modifier down, main
    // key down and up, modifier up qualify together; if the modifier went down before a non-hotkey
    // event, its release matches no press in any stretch and nothing is selected.
    for (std::size_t first = runStart; first < events.size(); ++first) {
        if (IsStopStretch(events, first, hotkey.key)) {
            selection.Add({first, events.size()});
            break;
        }
    }
    return selection;
}

EventEdit TrimStopHotkeyPresses(const EventList& events, const StopHotkeyKeys& hotkey) {
    // With no qualifying stretch the edit removes nothing and changes no delay.
    return DeleteEvents(events, StopHotkeyPresses(events, hotkey));
}
