#pragma once
// The events of a record being edited and every edit made to them in this session, to be taken
// back (Ctrl+Z) and made again (Ctrl+Y) without limit. Edits keep only what they removed and the
// delays they changed, so the history of a large record stays small beside its events.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "EventEdit.h"

class EditHistory {
public:
    explicit EditHistory(EventList events) : events_(std::move(events)) {}

    const EventList& Events() const { return events_; }

    // Makes the edit, which must come from the events as they are now. Edits that were taken back
    // can no longer be made again. Returns the edit kept, so that whatever names events by index
    // can follow it (valid until the next call), or null for an edit that changes nothing.
    const EventEdit* Apply(EventEdit edit);

    bool CanUndo() const { return applied_ > 0; }
    bool CanRedo() const { return applied_ < edits_.size(); }
    // The edit taken back or made again, or null when there is none.
    const EventEdit* Undo();
    const EventEdit* Redo();

    // Whether the events differ from those last saved (or loaded).
    bool IsModified() const { return !savedAt_ || *savedAt_ != applied_; }
    void MarkSaved() { savedAt_ = applied_; }

    // The events and the edits, as they sit on the heap.
    std::size_t MemoryBytes() const;

private:
    EventList events_;
    std::vector<EventEdit> edits_;
    std::size_t applied_ = 0;              // edits_[0, applied_) are in events_
    std::optional<std::size_t> savedAt_ = 0;  // none once the saved state can no longer be reached
};
