/*
 * Holds an edit as ascending removed runs, the removed events in run order, and delay changes by
 * index in the edited list. Each run keeps its first old index, its index once earlier runs are
 * gone (newIndex) and its length. ApplyTo compacts and then sets delays; RevertOn restores delays
 * and then reopens the runs from the back.
 */
#include "EventEdit.h"

#include <algorithm>
#include <cstring>

namespace {

// Overlapping stretches; an empty list may have no storage at all.
void MoveEvents(InputEvent* to, const InputEvent* from, std::size_t count) {
    if (count > 0) {
        std::memmove(to, from, count * sizeof(InputEvent));
    }
}

}  // namespace

EventSelection EventSelection::All(std::size_t count) {
    EventSelection all;
    // A count of 0 gives an empty selection, as Add ignores empty ranges.
    all.Add({0, count});
    return all;
}

void EventSelection::Add(EventRange range) {
    if (range.first >= range.end) {
        return;
    }
    // Ranges come in ascending order from every caller but the editor's clicks: that order is cheap.
    if (ranges_.empty() || range.first > ranges_.back().end) {
        ranges_.push_back(range);
        return;
    }
    if (range.first >= ranges_.back().first) {
        ranges_.back().end = std::max(ranges_.back().end, range.end);
        return;
    }
    auto at = std::lower_bound(ranges_.begin(), ranges_.end(), range,
                               [](const EventRange& a, const EventRange& b) { return a.first < b.first; });
    ranges_.insert(at, range);
    // Otherwise insert by first and rebuild with overlapping and touching ranges joined: [0,2) and
    // [5,8) plus [1,6) become [0,8).
    std::vector<EventRange> joined;
    for (const EventRange& next : ranges_) {
        if (!joined.empty() && next.first <= joined.back().end) {
            joined.back().end = std::max(joined.back().end, next.end);
        } else {
            joined.push_back(next);
        }
    }
    ranges_ = std::move(joined);
}

void EventEdit::Reserve(std::size_t removedEvents, std::size_t runs, std::size_t delayChanges) {
    removed_.reserve(removedEvents);
    runs_.reserve(runs);
    delays_.reserve(delayChanges);
}

void EventEdit::Remove(const EventList& events, EventRange range) {
    // Ranges must come in ascending order without overlap; removedBefore is what earlier runs
    // took, so range.first minus it is the run's place in the new list.
    std::size_t removedBefore = runs_.empty() ? 0 : RemovedThrough(runs_.back());
    if (!runs_.empty() && runs_.back().oldFirst + runs_.back().count == range.first) {
        runs_.back().count += static_cast<std::uint32_t>(range.end - range.first);
    } else {
        runs_.push_back({static_cast<std::uint32_t>(range.first),
                         static_cast<std::uint32_t>(range.first - removedBefore),
                         static_cast<std::uint32_t>(range.end - range.first)});
    }
    removed_.insert(removed_.end(), events.begin() + range.first, events.begin() + range.end);
}

void EventEdit::ChangeDelay(std::size_t newIndex, std::uint32_t before, std::uint32_t after) {
    if (before != after) {
        delays_.push_back({static_cast<std::uint32_t>(newIndex), before, after});
    }
}

void EventEdit::ApplyTo(EventList& events) const {
    // One pass: every kept stretch moves down over the runs removed before it.
    std::size_t write = 0, read = 0;
    // Ten events with runs of two at 2 and 6: events 4 and 5 move to 2 and 3, then 8 and 9 to 4
    // and 5, leaving six.
    for (const RemovedRun& run : runs_) {
        std::size_t kept = run.oldFirst - read;
        MoveEvents(events.data() + write, events.data() + read, kept);
        write += kept;
        read = run.oldFirst + run.count;
    }
    std::size_t kept = events.size() - read;
    MoveEvents(events.data() + write, events.data() + read, kept);
    events.resize(write + kept);
    // Delay indices name the compacted list, so they are set only after the moves.
    for (const DelayChange& change : delays_) {
        events[change.index].delay = change.after;
    }
}

void EventEdit::RevertOn(EventList& events) const {
    // Delays first, while the indices still name the compacted list.
    for (const DelayChange& change : delays_) {
        events[change.index].delay = change.before;
    }
    // From the back, so that no stretch is overwritten before it has moved up.
    std::size_t read = events.size();
    std::size_t removedEnd = removed_.size();
    events.resize(events.size() + removed_.size());
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
        // Kept events from this run's place up to read move past the run, then the last unused
        // chunk of removed_ fills the gap.
        std::size_t kept = read - run->newIndex;
        MoveEvents(events.data() + run->oldFirst + run->count, events.data() + run->newIndex, kept);
        removedEnd -= run->count;
        MoveEvents(events.data() + run->oldFirst, removed_.data() + removedEnd, run->count);
        read = run->newIndex;
    }
}

std::optional<std::size_t> EventEdit::NewIndexOf(std::size_t oldIndex) const {
    auto after = std::upper_bound(runs_.begin(), runs_.end(), oldIndex,
                                  [](std::size_t index, const RemovedRun& run) { return index < run.oldFirst; });
    if (after == runs_.begin()) {
        return oldIndex;
    }
    // The last run starting at or before oldIndex: an index inside it was removed.
    const RemovedRun& run = *(after - 1);
    if (oldIndex < std::size_t{run.oldFirst} + run.count) {
        return std::nullopt;
    }
    return oldIndex - RemovedThrough(run);
}

std::size_t EventEdit::OldIndexOf(std::size_t newIndex) const {
    auto after = std::upper_bound(runs_.begin(), runs_.end(), newIndex,
                                  [](std::size_t index, const RemovedRun& run) { return index < run.newIndex; });
    // Runs with newIndex at or before the index all lie ahead of it, so RemovedThrough of the last
    // of them gives the shift back.
    return after == runs_.begin() ? newIndex : newIndex + RemovedThrough(*(after - 1));
}

std::size_t EventEdit::MemoryBytes() const {
    return runs_.capacity() * sizeof(RemovedRun) + removed_.capacity() * sizeof(InputEvent) +
           delays_.capacity() * sizeof(DelayChange);
}
