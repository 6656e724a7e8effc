#pragma once
// The controls' fixed pixel sizes are given for 96 DPI; a window at another DPI gets them scaled.

constexpr int kDefaultDpi = 96;

// Rounded to the nearest pixel; 0 DPI (not known) counts as 96.
int ScaleForDpi(int pixelsAt96, int dpi);
