/*
 * Keeps events_ equal to the loaded events with edits_[0, applied_) applied in order: Apply drops
 * the taken-back tail before appending, and Undo and Redo move applied_ by one, reverting or
 * reapplying that edit in place.
 */
#include "EditHistory.h"

const EventEdit* EditHistory::Apply(EventEdit edit) {
    if (edit.ChangesNothing()) {
        return nullptr;
    }
    // A save point among the edits about to be discarded can never be reached again.
    if (savedAt_ && *savedAt_ > applied_) {
        savedAt_.reset();
    }
    edits_.resize(applied_);
    edit.ApplyTo(events_);
    edits_.push_back(std::move(edit));
    ++applied_;
    return &edits_.back();
}

const EventEdit* EditHistory::Undo() {
    if (!CanUndo()) {
        return nullptr;
    }
    const EventEdit& edit = edits_[--applied_];
    edit.RevertOn(events_);
    return &edit;
}

const EventEdit* EditHistory::Redo() {
    if (!CanRedo()) {
        return nullptr;
    }
    const EventEdit& edit = edits_[applied_++];
    edit.ApplyTo(events_);
    return &edit;
}

std::size_t EditHistory::MemoryBytes() const {
    std::size_t bytes = events_.capacity() * sizeof(InputEvent) + edits_.capacity() * sizeof(EventEdit);
    for (const EventEdit& edit : edits_) {
        bytes += edit.MemoryBytes();
    }
    return bytes;
}
