/*
 * Checks EditHistory, which holds a record's events, applies EventEdits built from its current
 * events, and keeps those edits for undo and redo. Apply returns null for an edit that changes
 * nothing. Undo and Redo return null when no step is left. IsModified compares the current events
 * with those last marked saved.
 */
#include "engine/EditHistory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "engine/EditOperations.h"

namespace {

// Compares byte for byte, so every field of every event must match. Empty lists count as equal
// without calling memcmp.
bool SameBytes(const EventList& a, const EventList& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(InputEvent)) == 0);
}

EventList RandomRecord(std::size_t count) {
    // The fixed seed makes RandomRecord(n) give the same events each time, so a later test can
    // compare against a fresh copy.
    std::mt19937 random(4);
    EventList events;
    for (std::size_t i = 0; i < count; ++i) {
        // About one event in eight gets a random type up to kLastEventType; the rest get type 0.
        auto type = static_cast<std::uint16_t>(random() % 8 == 0 ? random() % (kLastEventType + 1) : 0u);
        events.push_back({type, static_cast<std::int16_t>(random() % 1920), static_cast<std::int16_t>(random() % 1080),
                          static_cast<std::int16_t>(type == EV_WHEEL ? 120 : 0),
                          static_cast<std::uint32_t>(random() % 3000)});
    }
    return events;
}

EventSelection Select(std::initializer_list<EventRange> ranges) {
    EventSelection selection;
    for (EventRange range : ranges) {
        selection.Add(range);
    }
    return selection;
}

using Operation = std::function<EventEdit(const EventList&)>;

// One of each kind, on the events as the ones before left them.
const Operation kSession[] = {
    [](const EventList& e) { return DeleteEvents(e, Select({{0, 40}, {e.size() - 25, e.size()}})); },
    [](const EventList& e) { return SimplifyPath(e, EventSelection::All(e.size()), 400); },
    [](const EventList& e) { return ScaleDelays(e, Select({{10, 200}, {300, 310}}), 0.37); },
    [](const EventList& e) { return LimitDelays(e, EventSelection::All(e.size()), 1000); },
    [](const EventList& e) { return InsertWait(e, 5, 2500); },
    [](const EventList& e) { return DeleteEvents(e, Select({{100, 150}, {20, 30}})); },
    [](const EventList& e) { return SetDelays(e, Select({{0, 3}}), 16); },
    [](const EventList& e) { return DropEventsKeepingTime(e, NonMouseEvents(e)); },
};

// Every session step must be kept, so each one changes the events. Undo then walks back through
// all nine states, and Redo walks forward again.
TEST(EditHistoryTest, UndoAndRedoRestoreEveryStateExactly) {
    EditHistory history(RandomRecord(3000));
    std::vector<EventList> states = {history.Events()};
    for (const Operation& operation : kSession) {
        ASSERT_NE(history.Apply(operation(history.Events())), nullptr);
        states.push_back(history.Events());
    }
    EXPECT_FALSE(history.CanRedo());
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_NE(history.Undo(), nullptr);
        ASSERT_TRUE(SameBytes(history.Events(), states[i - 1])) << "undo to state " << i - 1;
    }
    EXPECT_EQ(history.Undo(), nullptr);
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_NE(history.Redo(), nullptr);
        ASSERT_TRUE(SameBytes(history.Events(), states[i])) << "redo to state " << i;
    }
    EXPECT_EQ(history.Redo(), nullptr);
}

TEST(EditHistoryTest, AnEditAfterUndoForgetsWhatWasUndone) {
    EditHistory history(RandomRecord(100));
    history.Apply(ScaleDelays(history.Events(), EventSelection::All(100), 2));
    history.Apply(DeleteEvents(history.Events(), Select({{0, 10}})));
    history.Undo();
    // An edit after Undo drops the redo step. The delete was undone, so 100 events remain.
    history.Apply(LimitDelays(history.Events(), EventSelection::All(100), 5));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Events().size(), 100u);
    history.Undo();
    history.Undo();
    // Two undos reach the first state, which equals a fresh RandomRecord(100).
    EXPECT_TRUE(SameBytes(history.Events(), RandomRecord(100)));
}

TEST(EditHistoryTest, AnEditThatChangesNothingIsNotKept) {
    EditHistory history(RandomRecord(50));
    EXPECT_EQ(history.Apply(DeleteEvents(history.Events(), EventSelection())), nullptr);
    // RandomRecord delays stay below 3000, so a limit of 100000 changes none of them.
    EXPECT_EQ(history.Apply(LimitDelays(history.Events(), EventSelection::All(50), 100000)), nullptr);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.IsModified());
}

TEST(EditHistoryTest, ModifiedUntilBackAtTheSavedEvents) {
    EditHistory history(RandomRecord(50));
    auto scale = [&] { history.Apply(ScaleDelays(history.Events(), EventSelection::All(50), 2)); };
    scale();
    EXPECT_TRUE(history.IsModified());
    history.Undo();
    EXPECT_FALSE(history.IsModified());
    history.Redo();
    // MarkSaved makes the redone state the saved one.
    history.MarkSaved();
    EXPECT_FALSE(history.IsModified());
    history.Undo();
    EXPECT_TRUE(history.IsModified());
    scale();  // a different edit from the same events: the saved ones cannot come back
    history.Undo();
    EXPECT_TRUE(history.IsModified());
}

}  // namespace
