#include "XPButtonLook.h"

#include <algorithm>

std::array<Rgb, kGradientColours> GradientColours(bool hover, bool emphasised) {
    std::array<Rgb, kGradientColours> colours{};
    for (int i = 0; i < kGradientColours; ++i) {
        auto quarter = static_cast<std::uint8_t>(255 - i / 4);
        auto fifth = static_cast<std::uint8_t>(255 - i / 5);
        auto third = static_cast<std::uint8_t>(255 - i / 3);
        if (hover) {
            colours[i] = {quarter, quarter, emphasised ? third : fifth};
        } else {
            colours[i] = {third, third, emphasised ? quarter : fifth};
        }
    }
    return colours;
}

int GradientColourOfRow(int row, int faceHeight) {
    if (faceHeight <= 0) {
        return 0;
    }
    return std::min(row * (kGradientColours - 1) / faceHeight, kGradientColours - 1);
}
