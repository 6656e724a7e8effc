#include "ui/PanelPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PanelPlacement, PanelsMeetTheBottomCornersOfTheWorkArea) {
    struct Case {
        const char* name;
        ScreenRect workArea;
        ScreenRect panel;  // where the panel is now: only its size counts
        PanelOrigin bottomRight;
        PanelOrigin bottomLeft;
    } cases[] = {
        {"whole screen", {0, 0, 1280, 1024}, {0, 0, 120, 50}, {1160, 974}, {0, 974}},
        {"task bar at the bottom", {0, 0, 1280, 984}, {500, 300, 620, 350}, {1160, 934}, {0, 934}},
        {"task bar on the left", {62, 0, 1280, 1024}, {0, 0, 120, 50}, {1160, 974}, {62, 974}},
        {"task bar on the right", {0, 0, 1218, 1024}, {0, 0, 120, 50}, {1098, 974}, {0, 974}},
        {"task bar at the top", {0, 40, 1280, 1024}, {0, 0, 192, 80}, {1088, 944}, {0, 944}},
        {"screen left of the primary one", {-1024, 0, 0, 768}, {0, 0, 120, 50}, {-120, 718}, {-1024, 718}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BottomRightPosition(c.workArea, c.panel), c.bottomRight) << c.name;
        EXPECT_EQ(BottomLeftPosition(c.workArea, c.panel), c.bottomLeft) << c.name;
    }
}

struct DodgeTick {
    bool cursorOver;
    bool atLeftCorner;
    DodgeMove expected;
};

constexpr DodgeMove kStay = DodgeMove::Stay;
constexpr DodgeMove kLeft = DodgeMove::ToBottomLeft;
constexpr DodgeMove kRight = DodgeMove::ToBottomRight;

TEST(CursorDodge, PanelJumpsToTheOtherCornerAtTheThirdTickInARow) {
    struct Case {
        const char* name;
        std::vector<DodgeTick> ticks;
    } cases[] = {
        {"from the right corner", {{true, false, kStay}, {true, false, kStay}, {true, false, kLeft}}},
        {"from the left corner", {{true, true, kStay}, {true, true, kStay}, {true, true, kRight}}},
        {"and back after three more",
         {{true, false, kStay}, {true, false, kStay}, {true, false, kLeft},
          {true, true, kStay}, {true, true, kStay}, {true, true, kRight}}},
        {"a tick away starts the count again",
         {{true, false, kStay}, {true, false, kStay}, {false, false, kStay},
          {true, false, kStay}, {true, false, kStay}, {true, false, kLeft}}},
        {"the cursor elsewhere never moves it", {{false, false, kStay}, {false, false, kStay}, {false, true, kStay},
                                                 {false, false, kStay}}},
    };
    for (const Case& c : cases) {
        CursorDodge dodge;
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            const DodgeTick& tick = c.ticks[i];
            EXPECT_EQ(dodge.Tick(tick.cursorOver, tick.atLeftCorner), tick.expected) << c.name << ", tick " << i + 1;
        }
    }
}

}  // namespace
