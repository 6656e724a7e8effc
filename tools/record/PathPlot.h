#pragma once
// The picture tevalo-record plot prints: the mouse path of a record as an SVG that a person reads
// at a glance.

#include <string>

#include "engine/InputEvent.h"

// On white: the screen's frame (the record does not say how large the screen was: the smallest
// usual size that holds the positions), the path as a line, where it starts and ends, button
// presses as small dots, wheel turns as small triangles pointing the way the wheel went, and a
// legend. Every mark says in its tooltip what it is, where, and which event. A record without
// mouse events gets a note instead of a path.
std::string PlotSvg(const std::wstring& description, const EventList& events);
