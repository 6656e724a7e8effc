#pragma once
// The edits a user makes to a recording, as functions of the events: each returns the change it
// would make (an EventEdit) and leaves the list alone. The editor applies them through its
// EditHistory, the record tool one after the other. Selected indices past the end are ignored.

#include <cstddef>
#include <cstdint>

#include "EventEdit.h"

// Removes the selected events. A deleted stretch takes the wait that led to it: the event before
// it gets the delay of the stretch's last event, so the wait after the stretch stays, and a record
// cut at its end still ends with its last event's delay (0 in a recording).
EventEdit DeleteEvents(const EventList& events, const EventSelection& selection);

// Removes the selected events and keeps the time of every other one: a removed event's delay is
// added to the event kept before it. Removed events with none kept before them give their delays
// to the last event kept, which is the wait before the next pass: a pass keeps its length.
// A delay holds at most 2^32 - 1 ms (over 49 days); a sum beyond that stops there.
EventEdit DropEventsKeepingTime(const EventList& events, const EventSelection& selection);

EventEdit SetDelays(const EventList& events, const EventSelection& selection, std::uint32_t delay);

// Each selected delay times the factor (not negative), to the nearest millisecond.
EventEdit ScaleDelays(const EventList& events, const EventSelection& selection, double factor);

// A wait after the event: added to its delay.
EventEdit InsertWait(const EventList& events, std::size_t index, std::uint32_t wait);

// Removes idle time: every selected delay above the limit becomes the limit.
EventEdit LimitDelays(const EventList& events, const EventSelection& selection, std::uint32_t limit);

// Drops the selected mouse moves that a straight line between the events kept around them passes
// within the tolerance (pixels), keeping the time as DropEventsKeepingTime does. The move just
// before a button press or release, a wheel turn or a key, and the last move of the record, are
// never dropped: the cursor gets where it went before anything happens there.
EventEdit SimplifyPath(const EventList& events, const EventSelection& selection, double tolerance);

// The stop hotkey as the keys that press it: its main key's virtual-key code and its modifiers.
struct StopHotkeyKeys {
    std::uint16_t key;
    bool shift;
    bool control;
    bool alt;
};

// The key presses of the stop hotkey that a recording caught at its end: the trailing stretch of
// presses and releases of the hotkey's keys that holds its main key's press and no release of a
// key pressed before the stretch (so a modifier the user let go of just before stays). The
// modifiers match in their left, right and either-side codes.
EventSelection StopHotkeyPresses(const EventList& events, const StopHotkeyKeys& hotkey);

// Deletes those presses as DeleteEvents does: the record ends with its last event before them.
EventEdit TrimStopHotkeyPresses(const EventList& events, const StopHotkeyKeys& hotkey);

// What a mouse-only record cannot hold: key events and codes the programs never write.
EventSelection NonMouseEvents(const EventList& events);
