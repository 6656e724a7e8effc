#pragma once
// The XP-style button's face: a vertical gradient of 64 colours, from white at the top to a
// slightly darker tone at the bottom; warmer under the mouse, bluer when focused, pressed or default.

#include <array>
#include <cstdint>

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr int kGradientColours = 64;

std::array<Rgb, kGradientColours> GradientColours(bool hover, bool emphasised);

// The colour number of the pixel row `row` below the face's top, for a face `faceHeight` rows high.
int GradientColourOfRow(int row, int faceHeight);
