/*
 * Checks where windows open. Dialogs are centred on their owner and kept inside the work area. The
 * main window goes back to a stored corner, is centred when no screen shows it, and steps
 * diagonally away from sibling windows on the same corner. Each case's name is streamed into a
 * failing expectation, so the report says which case broke.
 */
#include "win/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Serves as both the only screen and the work area, so positions are clamped against its bottom of
// 984: a 532-high window can start no lower than 984 - 532 = 452.
const ScreenRect kPrimary = {0, 0, 1280, 984};  // task bar at the bottom
const ScreenRect kRightScreen = {1280, 0, 2560, 1024};

TEST(WindowPlacement, DialogsOpenCentredOnTheirOwnerAndInsideTheWorkArea) {
    struct Case {
        const char* name;
        ScreenRect owner;
        int width, height;
        WindowCorner expected;
    } cases[] = {
        {"centred on the owner", {100, 100, 668, 632}, 300, 200, {234, 266}},
        {"owner at the right edge: moved back in", {1000, 100, 1280, 400}, 400, 200, {880, 150}},
        {"owner at the top left, partly off the screen", {-200, -100, 100, 100}, 300, 300, {0, 0}},
        {"larger than the work area: top-left corner kept inside", {0, 0, 1280, 984}, 1400, 1000, {0, 0}},
        {"the work area itself, for a hidden owner", kPrimary, 320, 200, {480, 392}},
    };
    for (const Case& c : cases) {
        // Expected corners come from centring and then clamping. In the right-edge case the owner
        // is 280 wide, so x = 1000 + (280 - 400) / 2 = 940, and since 940 + 400 passes 1280 it
        // becomes 1280 - 400 = 880.
        EXPECT_EQ(CentredPosition(c.owner, c.width, c.height, kPrimary), c.expected) << c.name;
    }
}

TEST(WindowPlacement, MainWindowOpensWhereItWasLeftWhileAScreenStillShowsIt) {
    const std::vector<ScreenRect> twoScreens = {kPrimary, kRightScreen};
    const std::vector<ScreenRect> oneScreen = {kPrimary};
    struct Case {
        const char* name;
        std::optional<WindowCorner> stored;
        std::vector<ScreenRect> screens;
        WindowCorner expected;
    } cases[] = {
        {"first start: centred on the primary screen", std::nullopt, oneScreen, {356, 226}},
        {"stored position kept", WindowCorner{40, 60}, oneScreen, {40, 60}},
        {"on the second screen", WindowCorner{1500, 200}, twoScreens, {1500, 200}},
        {"second screen gone: centred on the primary", WindowCorner{1500, 200}, oneScreen, {356, 226}},
        {"half off the right edge: moved in", WindowCorner{1000, 100}, oneScreen, {712, 100}},
        {"below the work area: moved up", WindowCorner{100, 900}, oneScreen, {100, 452}},
        {"far away: centred", WindowCorner{-30000, -30000}, twoScreens, {356, 226}},
    };
    for (const Case& c : cases) {
        // The window is 568 x 532 and the step is 32. With no siblings the centred corner is
        // ((1280 - 568) / 2, (984 - 532) / 2) = (356, 226).
        EXPECT_EQ(MainWindowPosition(c.stored, 568, 532, c.screens, kPrimary, {}, 32), c.expected) << c.name;
    }
}

TEST(WindowPlacement, MainWindowStepsAsideFromASiblingOnTheSameCorner) {
    const std::vector<ScreenRect> screens = {kPrimary};
    const std::vector<WindowCorner> sibling = {{356, 226}};
    // A sibling on the centred corner pushes the window one step of 32 down and right, and a
    // second sibling there pushes it one step further.
    EXPECT_EQ(MainWindowPosition(std::nullopt, 568, 532, screens, kPrimary, sibling, 32), (WindowCorner{388, 258}));
    const std::vector<WindowCorner> two = {{356, 226}, {388, 258}};
    EXPECT_EQ(MainWindowPosition(std::nullopt, 568, 532, screens, kPrimary, two, 32), (WindowCorner{420, 290}));
    const std::vector<WindowCorner> nearly = {{350, 214}};  // a window of another size, centred
    // Six and twelve pixels off the centred corner still count as the same corner.
    EXPECT_EQ(MainWindowPosition(std::nullopt, 568, 532, screens, kPrimary, nearly, 32), (WindowCorner{388, 258}));
    const std::vector<WindowCorner> elsewhere = {{0, 0}, {356 + 32, 226}};
    EXPECT_EQ(MainWindowPosition(WindowCorner{40, 60}, 568, 532, screens, kPrimary, elsewhere, 32),
              (WindowCorner{40, 60}));
    // In the bottom-right corner there is no room to step: it stays.
    const std::vector<WindowCorner> corner = {{712, 452}};
    EXPECT_EQ(MainWindowPosition(WindowCorner{712, 452}, 568, 532, screens, kPrimary, corner, 32),
              (WindowCorner{712, 452}));
}

}  // namespace
