/*
 * Checks the button face's gradient table and how each row of a face picks an entry of that table.
 */
#include "controls/XPButtonLook.h"

#include <gtest/gtest.h>

namespace {

TEST(XPButtonLook, GradientRunsFromWhiteToTheStateTone) {
    struct Case {
        const char* name;
        bool hover;
        bool emphasised;
        Rgb colour9;   // quarter 253, fifth 254, third 252
        Rgb colour63;  // quarter 240, fifth 243, third 234
    } cases[] = {
        {"plain", false, false, {252, 252, 254}, {234, 234, 243}},
        {"emphasised", false, true, {252, 252, 253}, {234, 234, 240}},
        {"hover", true, false, {253, 253, 254}, {240, 240, 243}},
        {"hover and emphasised", true, true, {253, 253, 252}, {240, 240, 234}},
    };
    for (const Case& c : cases) {
        // Going by the cases, hover changes the red and green tone and emphasis changes the blue
        // one, while entry 0 stays white in every state.
        auto colours = GradientColours(c.hover, c.emphasised);
        EXPECT_EQ(colours[0], (Rgb{255, 255, 255})) << c.name;
        EXPECT_EQ(colours[9], c.colour9) << c.name;
        EXPECT_EQ(colours[63], c.colour63) << c.name;
    }
}

TEST(XPButtonLook, RowsSpreadOverAllColoursAndTheLastRowTakesAtMost63) {
    // The expectations fit row × 63 / height rounded down and capped at 63, with a zero height
    // giving 0: 20 × 63 / 40 = 31.5 gives 31.
    EXPECT_EQ(GradientColourOfRow(0, 40), 0);
    EXPECT_EQ(GradientColourOfRow(20, 40), 31);
    EXPECT_EQ(GradientColourOfRow(39, 40), 61);
    EXPECT_EQ(GradientColourOfRow(40, 40), 63);  // the row at the face's bottom edge
    EXPECT_EQ(GradientColourOfRow(3, 2), 63);    // a face lower than the table is long
    EXPECT_EQ(GradientColourOfRow(199, 100), 63);
    EXPECT_EQ(GradientColourOfRow(5, 0), 0);     // an empty face
}

}  // namespace
