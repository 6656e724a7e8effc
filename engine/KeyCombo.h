#pragma once
// A hotkey as the engine watches for it: a virtual-key code and Shift, Ctrl and Alt in the hotkey
// control's encoding. Key 0 is no hotkey.

#include <cstdint>

constexpr std::uint32_t kComboShift = 1;
constexpr std::uint32_t kComboControl = 2;
constexpr std::uint32_t kComboAlt = 4;

struct KeyCombo {
    std::uint32_t key = 0;
    std::uint32_t modifiers = 0;
};
