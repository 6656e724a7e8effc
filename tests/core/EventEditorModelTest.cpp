/*
 * Checks EventEditorModel's list cells, status line, start times and press windows against small
 * hand-made records. Each record is a list of type, x, y, wheel data and a delay in milliseconds;
 * the time column sums the delays of earlier events. Edits come from DeleteEvents and SetDelays,
 * which build a change from the current events that the model's Apply then takes, so Undo and Redo
 * can be tested on them.
 */
#include "ui/EventEditorModel.h"

#include <gtest/gtest.h>

#include "engine/EditOperations.h"

namespace {

class FakeKeyNames final : public KeyNameSource {
public:
    // Only key 0x41 has a name here, so any other key exercises the model's fallback text.
    std::wstring KeyNameText(unsigned key, bool) const override { return key == 0x41 ? L"A" : L""; }
};

const EventList kEvents = {
    {EV_MOUSE_MOVE, 100, -20, 0, 1500},
    {EV_LBUTTON_DOWN, 100, -20, 0, 250},
    {EV_WHEEL, 7, 8, -240, 5},
    {EV_KEY_DOWN, 0x41, 0, 0, 62000},
    {EV_KEY_UP, 0xE8, 0, 0, 0},
    {12, 0, 0, 0, 0},
};

TEST(EventEditorModelTest, CellsShowEachEventAsTheListDoes) {
    EventEditorModel model(L"", kEvents, {});
    FakeKeyNames names;
    struct Case {
        std::size_t index;
        std::wstring number, time, delay, type, place, wheel;
    } cases[] = {
        {0, L"0", L"0.000", L"1.500", L"Move", L"100, -20", L""},
        {1, L"1", L"1.500", L"0.250", L"Left down", L"100, -20", L""},
        {2, L"2", L"1.750", L"0.005", L"Wheel", L"7, 8", L"-240"},
        {3, L"3", L"1.755", L"62.000", L"Key down", L"A", L""},
        {4, L"4", L"63.755", L"0.000", L"Key up", L"Key 0xE8", L""},
        {5, L"5", L"63.755", L"0.000", L"Code 12", L"", L""},
    };
    for (const Case& c : cases) {
        const std::wstring expected[] = {c.number, c.time, c.delay, c.type, c.place, c.wheel};
        // Cells are asked for in the order of kEventColumns, which must match the order of the
        // expected strings.
        for (std::size_t column = 0; column < std::size(kEventColumns); ++column) {
            EXPECT_EQ(model.CellText(c.index, kEventColumns[column], names), expected[column])
                << "event " << c.index << ", column " << column;
        }
    }
}

TEST(EventEditorModelTest, StatusFollowsEveryEditUndoAndRedo) {
    EventEditorModel model(L"", kEvents, {});
    EXPECT_EQ(model.StatusText(), L"6 events, 63.755 s");
    // The remaining events are the last three, with delays 62000, 0 and 0, which gives 62.000 s.
    ASSERT_TRUE(model.Apply(DeleteEvents(model.Events(), EventSelection::All(3))));
    EXPECT_EQ(model.StatusText(), L"3 events, 62.000 s");
    EXPECT_TRUE(model.IsModified());
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.StatusText(), L"6 events, 63.755 s");
    // Undoing back to the loaded state clears the modified flag.
    EXPECT_FALSE(model.IsModified());
    ASSERT_TRUE(model.Redo());
    ASSERT_TRUE(model.Apply(DeleteEvents(model.Events(), EventSelection::All(2))));
    // The singular "event" is used for a count of one.
    EXPECT_EQ(model.StatusText(), L"1 event, 0.000 s");
    // The last event's delay is already 0, so Apply rejects the change and the history is left
    // alone.
    EXPECT_FALSE(model.Apply(SetDelays(model.Events(), EventSelection::All(1), 0))) << "changes nothing";
    // The Apply after the Redo emptied the redo history.
    EXPECT_FALSE(model.Redo());
}

// The times come from one sum kept every so many events: they must match a running sum
// everywhere, at the strides' edges too.
TEST(EventEditorModelTest, TimesFromTheStartMatchARunningSumOfALongRecord) {
    EventList events(5000);
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Delays cycle from 1 to 7, so every start time is distinct and an off-by-one in a sum
        // shows up.
        events[i] = {EV_MOUSE_MOVE, 1, 1, 0, static_cast<std::uint32_t>(i % 7 + 1)};
    }
    EventEditorModel model(L"", events, {});
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        ASSERT_EQ(model.StartTime(i), sum) << i;
        sum += events[i].delay;
    }
    EXPECT_EQ(model.Duration(), sum);
    // The sum of the first 1024 delays; deleting exactly that many events removes a whole leading
    // block.
    std::uint64_t firstStride = 0;
    for (std::size_t i = 0; i < 1024; ++i) {
        firstStride += events[i].delay;
    }
    ASSERT_TRUE(model.Apply(DeleteEvents(model.Events(), EventSelection::All(1024))));
    EXPECT_EQ(model.StartTime(0), 0u);
    EXPECT_EQ(model.Duration(), sum - firstStride);
}

TEST(EventEditorModelTest, GroupsLargeCounts) {
    // Default events are counted with thousands separators, and their total time shows as 0.000 s.
    EventEditorModel model(L"", EventList(1234567), {});
    EXPECT_EQ(model.StatusText(), L"1,234,567 events, 0.000 s");
}

TEST(EventEditorModelTest, PressWindowsFollowTheirPressesThroughEditsUndoAndRedo) {
    const EventList events = {
        {EV_MOUSE_MOVE, 10, 10, 0, 10}, {EV_LBUTTON_DOWN, 10, 10, 0, 10}, {EV_LBUTTON_UP, 10, 10, 0, 10},
        {EV_MOUSE_MOVE, 50, 50, 0, 10}, {EV_RBUTTON_DOWN, 50, 50, 0, 10}, {EV_RBUTTON_UP, 50, 50, 0, 0},
    };
    ExtraChunks extras;
    // Presses are tied to event 1, a left down, and event 4, a right down.
    extras.presses = {{1, {L"Edit", L"First", L"one.exe"}, {0, 0, 100, 100}},
                      {4, {L"Edit", L"Second", L"two.exe"}, {0, 0, 100, 100}}};
    EventEditorModel model(L"", events, extras);
    auto shown = [&] {
        std::vector<std::pair<std::uint32_t, std::wstring>> presses;
        for (const PressWindow& press : model.Extras().presses) {
            presses.emplace_back(press.eventIndex, press.window.title);
        }
        return presses;
    };
    using Shown = std::vector<std::pair<std::uint32_t, std::wstring>>;

    EventSelection first;
    // Read as start and count: only event 0 goes, so each press index drops by one.
    first.Add({0, 1});
    ASSERT_TRUE(model.Apply(DeleteEvents(model.Events(), first)));  // a move: both presses move up
    EXPECT_EQ(shown(), (Shown{{0, L"First"}, {3, L"Second"}}));
    EventSelection press;
    // Events 0 and 1 go; the press on event 0 is dropped with them and the other moves from 3 to
    // 1.
    press.Add({0, 2});
    ASSERT_TRUE(model.Apply(DeleteEvents(model.Events(), press)));  // the first press and its release
    EXPECT_EQ(shown(), (Shown{{1, L"Second"}}));

    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(shown(), (Shown{{0, L"First"}, {3, L"Second"}}));
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(shown(), (Shown{{1, L"First"}, {4, L"Second"}}));
    ASSERT_TRUE(model.Redo());
    EXPECT_EQ(shown(), (Shown{{0, L"First"}, {3, L"Second"}}));
}

}  // namespace
