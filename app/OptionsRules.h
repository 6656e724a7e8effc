#pragma once
// What the Options dialog stores for what its controls show. Window-free.

#include <span>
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

// Two hotkeys that Windows would take for one (the same key with the same Shift, Ctrl and Alt):
// their positions, first < second. False when all differ.
bool FindDuplicateHotkeys(std::span<const HotkeySetting> hotkeys, int& first, int& second);
