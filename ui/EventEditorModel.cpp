/*
 * Keeps an editor's record: the events live in an EditHistory, and every successful Apply, Undo or
 * Redo goes through Changed. Changed picks the matching press windows from pressStates_ and
 * rebuilds strideStarts_ through Retime. CellText and StatusText turn events into the list's and
 * the status bar's texts, reading times through StartTime, which sums delays from the nearest
 * stride start. Retime must run after any change of Events(), as the constructor and Changed make
 * it do, or StartTime reads stale or out-of-range stride entries.
 */
#include "EventEditorModel.h"

#include <utility>

#include "../engine/TextFormat.h"

namespace {

// Indexed by event.type; CellText reaches it only for types up to kLastEventType.
const wchar_t* const kEventTypeNames[] = {L"Move",     L"Left down",  L"Left up", L"Middle down", L"Middle up",
                                          L"Right down", L"Right up", L"Wheel",   L"Key down",    L"Key up"};

// "12.345": seconds with their milliseconds.
std::wstring SecondsText(std::uint64_t milliseconds) {
    return FormatText(L"%s.%03u", {std::to_wstring(milliseconds / 1000), static_cast<unsigned>(milliseconds % 1000)});
}

// "1,234,567"
std::wstring GroupedNumber(std::size_t number) {
    std::wstring digits = std::to_wstring(number);
    // Commas go in from the right every three digits while more than three remain ahead of the
    // insertion point: "1234567" gets one at 4 ("1234,567"), then one at 1 ("1,234,567"), and
    // stops at 1.
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, 1, L',');
    }
    return digits;
}

// Mouse events show their x and y. Key events keep their key code in x, shown by its layout name
// or, without one, in hex. Events of other kinds give an empty cell.
std::wstring PlaceText(const InputEvent& event, const KeyNameSource& keyNames) {
    if (IsMouseEvent(event)) {
        return FormatText(L"%d, %d", {event.x, event.y});
    }
    if (!IsKeyEvent(event)) {
        return L"";
    }
    auto key = static_cast<std::uint16_t>(event.x);
    std::wstring name = keyNames.KeyNameText(key, false);
    return name.empty() ? FormatText(L"Key 0x%02X", {key}) : name;
}

}  // namespace

const wchar_t* EventColumnTitle(EventColumn column) {
    switch (column) {
    case EventColumn::Number: return L"#";
    case EventColumn::Time: return L"Time (s)";
    case EventColumn::Delay: return L"Delay (s)";
    case EventColumn::Type: return L"Event";
    case EventColumn::Place: return L"Position or key";
    case EventColumn::Wheel: return L"Wheel";
    }
    return L"";
}

// extras_ is declared before pressStates_, so the move has already filled it when pressStates_
// copies its presses as the single entry for the state before any edit.
EventEditorModel::EventEditorModel(std::wstring description, EventList events, ExtraChunks extras)
    : description_(std::move(description)), extras_(std::move(extras)), history_(std::move(events)),
      pressStates_{extras_.presses} {
    Retime();
}

std::wstring EventEditorModel::CellText(std::size_t index, EventColumn column, const KeyNameSource& keyNames) const {
    const InputEvent& event = Events()[index];
    switch (column) {
    case EventColumn::Number: return std::to_wstring(index);
    case EventColumn::Time: return SecondsText(StartTime(index));
    case EventColumn::Delay: return SecondsText(event.delay);
    case EventColumn::Type:
        return event.type <= kLastEventType ? kEventTypeNames[event.type] : FormatText(L"Code %u", {event.type});
    case EventColumn::Place: return PlaceText(event, keyNames);
    case EventColumn::Wheel: return event.type == EV_WHEEL ? std::to_wstring(event.wheelDelta) : L"";
    }
    return L"";
}

std::wstring EventEditorModel::StatusText() const {
    std::size_t count = Events().size();
    return FormatText(L"%s %s, %s s", {GroupedNumber(count), count == 1 ? L"event" : L"events", SecondsText(Duration())});
}

// With kStride 1024, index 1500 starts from strideStarts_[1], the time before event 1024, and adds
// the delays of events 1024 to 1499. Any index from 0 to Events().size() is valid.
std::uint64_t EventEditorModel::StartTime(std::size_t index) const {
    std::size_t stride = index / kStride;
    std::uint64_t time = strideStarts_[stride];
    const EventList& events = Events();
    for (std::size_t i = stride * kStride; i < index; ++i) {
        time += events[i].delay;
    }
    return time;
}

// Sums the delays of all events, the last one's included: delays 100, 250 and 50 give row times 0,
// 100 and 350 and a duration of 400.
std::uint64_t EventEditorModel::Duration() const { return StartTime(Events().size()); }

bool EventEditorModel::Apply(EventEdit edit) {
    // Worked out before the move hands edit to the history. A refused edit leaves pressStates_ and
    // pressState_ untouched.
    PressWindows presses = PressWindowsThrough(edit, extras_.presses);
    if (history_.Apply(std::move(edit)) == nullptr) {
        return false;
    }
    // Drops the windows of states that could have been redone, as a new edit drops those states
    // from the history, so pressState_ keeps matching the history's position.
    pressStates_.resize(pressState_ + 1);
    pressStates_.push_back(std::move(presses));
    ++pressState_;
    Changed();
    return true;
}

bool EventEditorModel::Undo() {
    if (history_.Undo() == nullptr) {
        return false;
    }
    --pressState_;
    Changed();
    return true;
}

bool EventEditorModel::Redo() {
    if (history_.Redo() == nullptr) {
        return false;
    }
    ++pressState_;
    Changed();
    return true;
}

// Adds capacities rather than sizes, because capacity is what the containers have reserved.
std::size_t EventEditorModel::MemoryBytes() const {
    return history_.MemoryBytes() + extras_.bytes.capacity() + strideStarts_.capacity() * sizeof(std::uint64_t) +
           description_.capacity() * sizeof(wchar_t);
}

// After an edit, undo or redo: the press windows and the times of the state now shown.
void EventEditorModel::Changed() {
    extras_.presses = pressStates_[pressState_];
    Retime();
}

// Keeps one entry per started stride plus one. For 2048 events there are three entries: the loop
// fills the first two and the end test sets the third to the total. For 2000 events there are two,
// and Duration adds the tail delays to the second. An empty list gets one zero entry.
void EventEditorModel::Retime() {
    const EventList& events = Events();
    strideStarts_.assign(events.size() / kStride + 1, 0);
    std::uint64_t time = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i % kStride == 0) {
            strideStarts_[i / kStride] = time;
        }
        time += events[i].delay;
    }
    if (events.size() % kStride == 0) {
        strideStarts_.back() = time;
    }
}
