#pragma once
// Key names from the user's keyboard layout ("Ctrl", "Shift", "F1" on an English one).

#include "Hotkeys.h"

class LayoutKeyNames final : public KeyNameSource {
public:
    std::wstring KeyNameText(unsigned key, bool extended) const override;
};
