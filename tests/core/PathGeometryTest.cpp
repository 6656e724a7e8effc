#include "controls/PathGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(PathGeometryTest, EditorLayoutSplitsTheWindowAndScalesWithTheDpi) {
    struct Case {
        int width, height, statusHeight, dpi;
        EditorLayout expected;
    } cases[] = {
        {1000, 600, 20, 96, {{0, 0, 550, 580}, {556, 0, 1000, 580}}},
        {1000, 600, 30, 144, {{0, 0, 645, 570}, {654, 0, 1000, 570}}},  // the list keeps its columns
        {600, 300, 20, 96, {{0, 0, 430, 280}, {436, 0, 600, 280}}},
        {400, 300, 20, 96, {{0, 0, 388, 280}, {394, 0, 400, 280}}},      // as far as the window allows
        {400, 300, 20, 144, {{0, 0, 382, 280}, {391, 0, 400, 280}}},
        {0, 10, 20, 96, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayOutEditor(c.width, c.height, c.statusHeight, c.dpi), c.expected)
            << c.width << "x" << c.height << " at " << c.dpi;
    }
}

// A 1000 x 500 screen in a 220 x 220 picture: 200 pixels wide inside the margin, centred.
TEST(PathGeometryTest, ProjectionFitsTheScreenAndThePathWithoutDistortion) {
    const EventList onScreen = {{EV_MOUSE_MOVE, 0, 0, 0, 0}, {EV_MOUSE_MOVE, 999, 499, 0, 0}};
    PathProjection projection(onScreen, 1000, 500, 220, 220, 96);
    EXPECT_EQ(projection.Project(0, 0), (PathPoint{10, 60}));
    EXPECT_EQ(projection.Project(500, 250), (PathPoint{110, 110}));
    EXPECT_EQ(projection.ScreenFrame(), (ScreenRect{10, 60, 210, 160}));

    // A position left of the screen (another monitor) widens the area; keys do not count.
    const EventList offScreen = {{EV_MOUSE_MOVE, -1000, 0, 0, 0}, {EV_KEY_DOWN, -30000, 0, 0, 0}};
    PathProjection wider(offScreen, 1000, 500, 220, 220, 96);
    EXPECT_EQ(wider.Project(-1000, 0), (PathPoint{10, 85}));
    EXPECT_EQ(wider.ScreenFrame(), (ScreenRect{110, 85, 210, 135}));

    // At 192 DPI the margin doubles.
    PathProjection scaled(onScreen, 1000, 500, 440, 440, 192);
    EXPECT_EQ(scaled.Project(0, 0), (PathPoint{20, 120}));
}

TEST(PathGeometryTest, PathLeavesOutPointsThatRepeatAndEventsWithoutAPlace) {
    const EventList events = {
        {EV_MOUSE_MOVE, 0, 0, 0, 0},   {EV_MOUSE_MOVE, 1, 1, 0, 0},   {EV_LBUTTON_DOWN, 2, 0, 0, 0},
        {EV_KEY_DOWN, 0x41, 0, 0, 0},  {EV_MOUSE_MOVE, 999, 499, 0, 0}, {EV_MOUSE_MOVE, 500, 250, 0, 0},
    };
    PathProjection projection(events, 1000, 500, 220, 220, 96);
    EXPECT_EQ(ProjectedPath(events, 0, events.size(), projection),
              (std::vector<PathPoint>{{10, 60}, {210, 160}, {110, 110}}));
    EXPECT_EQ(ProjectedPath(events, 4, 100, projection), (std::vector<PathPoint>{{210, 160}, {110, 110}}));
}

}  // namespace
