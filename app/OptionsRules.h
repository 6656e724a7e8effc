#pragma once
// What the Options dialog stores for what its controls show. Window-free.

#include <string>

#include "Hotkeys.h"

// The hotkey control's value: the virtual-key code in the low byte, the modifier flags above it.
HotkeySetting HotkeyFromControlValue(unsigned value);
unsigned HotkeyControlValue(HotkeySetting setting);

// An emptied control (no key, no modifiers) stores the hotkey's default: a hotkey cannot be
// switched off.
HotkeySetting HotkeyToStore(HotkeySetting shown, const HotkeyDefinition& hotkey);

// The typed directory as it becomes the record directory: exactly as typed, or, in Pellara,
// without a run of trailing backslashes ("C:\" becomes "C:").
std::wstring RecordDirectoryFromOptions(std::wstring typed, bool dropTrailingBackslashes);
