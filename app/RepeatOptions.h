#pragma once
// The repeat options (RepeatOptions) as values: the main dialog owns their live copy, its
// controls, and hands them over as values; their stored copy is one section of conf.ini, written
// when a run starts and read when the program starts and after Options -> OK.

#include <string>

#include "../engine/EngineWindows.h"
#include "../engine/RunSettings.h"
#include "SettingsStore.h"

struct ProductProfile;

struct RepeatOptions {
    RepeatControls fields;  // the option controls as the main dialog shows them
    std::wstring record;    // the selected record's path; empty when none is selected
};

// The main dialog's starting values, which are also the defaults of every stored value.
RepeatControls DefaultRepeatControls();

// Checks exactly one of the three radio buttons.
void SelectRepeatMode(RepeatControls& fields, RepeatMode mode);

// From the file. Every value that does not parse, or lies outside what its control can show,
// gives its default, so that any file yields one mode, positive counts and a valid unit and speed.
RepeatOptions LoadRepeatOptions(const SettingsStore& settings, const ProductProfile& profile);
// To the file, each value written at once, numbers as the run reads them. Without a record
// "Record" keeps its value.
void SaveRepeatOptions(SettingsStore& settings, const ProductProfile& profile, const RepeatOptions& options);
