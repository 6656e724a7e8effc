#pragma once
// The record an editor window shows and changes: its events with every edit of the session (to be
// taken back and made again), what its file holds besides them, and the texts of the event list
// and the status bar. Window-free: the window asks it for texts and hands it edits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../app/Hotkeys.h"
#include "../engine/EditHistory.h"
#include "../engine/RecordFile.h"

enum class EventColumn { Number, Time, Delay, Type, Place, Wheel };
constexpr EventColumn kEventColumns[] = {EventColumn::Number, EventColumn::Time,  EventColumn::Delay,
                                         EventColumn::Type,   EventColumn::Place, EventColumn::Wheel};

const wchar_t* EventColumnTitle(EventColumn column);

class EventEditorModel {
public:
    EventEditorModel(std::wstring description, EventList events, ExtraChunks extras);

    const EventList& Events() const { return history_.Events(); }
    const std::wstring& Description() const { return description_; }
    void SetDescription(std::wstring description) { description_ = std::move(description); }
    // What the record holds besides its events, the press windows as the edits so far left them.
    const ExtraChunks& Extras() const { return extras_; }

    // The event's number (as the record tool counts them, from 0), its time from the start of the
    // record and its delay in seconds and milliseconds, its kind, where it happened (the key's name
    // for a key event) and the wheel's turn.
    std::wstring CellText(std::size_t index, EventColumn column, const KeyNameSource& keyNames) const;
    // "1,234 events, 12.345 s": the count and the length of one pass.
    std::wstring StatusText() const;

    // Milliseconds from the start of the record to the event, and to the end of the last one.
    std::uint64_t StartTime(std::size_t index) const;
    std::uint64_t Duration() const;

    // False for an edit that changes nothing, which is not kept.
    bool Apply(EventEdit edit);
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    bool IsModified() const { return history_.IsModified(); }
    void MarkSaved() { history_.MarkSaved(); }

    // What the editor holds on the heap for the record.
    std::size_t MemoryBytes() const;

private:
    void Changed();
    void Retime();

    std::wstring description_;
    ExtraChunks extras_;
    EditHistory history_;
    // The press windows after each edit of the history, the first before any: an undo brings back
    // the windows of the presses it brings back. extras_.presses is the one of the current state.
    std::vector<PressWindows> pressStates_;
    std::size_t pressState_ = 0;
    // The time before every kStride-th event: a row's time is a few additions away, and a million
    // events need a few kilobytes for it instead of eight bytes each.
    static constexpr std::size_t kStride = 1024;
    std::vector<std::uint64_t> strideStarts_;
};
