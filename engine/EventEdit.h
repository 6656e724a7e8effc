#pragma once
// One change to a record's events, kept as what it removed and which delays it changed: enough to
// make it again or take it back exactly, and to say where each event went. Extra chunks whose
// entries name events by index follow the events through NewIndexOf and OldIndexOf.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "InputEvent.h"

// Events first to end - 1.
struct EventRange {
    std::size_t first;
    std::size_t end;
};

// What an edit works on: sorted, disjoint, non-empty ranges; touching ranges are joined.
class EventSelection {
public:
    EventSelection() = default;
    static EventSelection All(std::size_t count);

    void Add(EventRange range);
    const std::vector<EventRange>& Ranges() const { return ranges_; }

private:
    std::vector<EventRange> ranges_;
};

class EventEdit {
public:
    // Exact sizes keep a large edit from holding spare capacity for the rest of the session.
    void Reserve(std::size_t removedEvents, std::size_t runs, std::size_t delayChanges);
    // Building, in ascending order of the events: Remove takes indices of the list before the
    // edit; ChangeDelay the index the event has after the removals so far.
    void Remove(const EventList& events, EventRange range);
    void ChangeDelay(std::size_t newIndex, std::uint32_t before, std::uint32_t after);

    bool ChangesNothing() const { return runs_.empty() && delays_.empty(); }

    // The list must be the one the edit was made from (ApplyTo) or the one it made (RevertOn).
    void ApplyTo(EventList& events) const;
    void RevertOn(EventList& events) const;

    // Where an event of the list before the edit is after it; nothing when the edit removed it.
    std::optional<std::size_t> NewIndexOf(std::size_t oldIndex) const;
    // Where an event of the list after the edit was before it.
    std::size_t OldIndexOf(std::size_t newIndex) const;

    // What the edit holds on the heap.
    std::size_t MemoryBytes() const;

private:
    struct RemovedRun {
        std::uint32_t oldFirst;  // index of its first event before the edit
        std::uint32_t newIndex;  // index after the edit of the first event that followed it
        std::uint32_t count;
    };
    struct DelayChange {
        std::uint32_t index;  // after the edit
        std::uint32_t before;
        std::uint32_t after;
    };

    // Events removed up to the end of the run.
    static std::size_t RemovedThrough(const RemovedRun& run) { return run.oldFirst - run.newIndex + run.count; }

    std::vector<RemovedRun> runs_;
    EventList removed_;  // the removed events, run after run
    std::vector<DelayChange> delays_;
};
